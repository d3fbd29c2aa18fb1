#include "game/player/Player.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunInfo.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/levels/LevelManagerBase.h"
#include "game/shell/AudioManager.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Weapon.h"

void Player::SetUpPlayer(engine::Transform* reticleTransform, engine::GameObject* mobileControlsObject,
                         engine::Button* toggleBallButton, engine::Button* jumpButton) {
    reticle = reticleTransform;
    mobileControls = mobileControlsObject;
    if (toggleBallButton) toggleBallButton->onClick.AddListener<&Player::OnToggleBallButton>(this);
    if (jumpButton) jumpButton->onClick.AddListener<&Player::OnJumpButton>(this);
}

// A press in the count-down would leave the robot in a jump or form that the start then half undoes; after
// death it would move a robot that is meant to lie still.
void Player::OnToggleBallButton() {
    if (isAlive) ToggleBallMode();
}

void Player::OnJumpButton() {
    if (isAlive) Jump();
}

void Player::OnFirstFrame() {
    if (mobileControls) mobileControls->SetActive(true);

    audioManager = AudioManager::instance;
    rb = GetComponent<engine::Rigidbody>();
    weapons.clear();
    gameObject().GetComponents<Weapon>(weapons);

    aimingStateMachine_ = States::StateMachine();
    actionStateMachine_ = States::StateMachine();

    emptyState_.emplace();
    noAimState_.emplace(this, animator, reticle, reticleDistance);
    joystickAimState_.emplace(this, transform(), rb, reticle, reticleDistance);
    battleModeState_.emplace(transform(), rb, animator, normalMoveSpeed, gravity);
    ballModeState_.emplace(rb, animator, ballMoveSpeed, gravity);
    jumpState_.emplace(rb, animator, jumpForce, gravity);
    playerDeathState_.emplace(rb, animator, weapons);

    aimingStateMachine_.ChangeState(*emptyState_);
    // Entering the ball form for an instant leaves its effects (ball pose, free rotation): the robot waits out
    // the count-down as a ball that does not answer the stick.
    actionStateMachine_.ChangeState(*ballModeState_);
    actionStateMachine_.ChangeState(*emptyState_);
    isBallMode_ = true;

    LevelManagerBase::onStartGame.Subscribe<&Player::StartGame>(this);
    // The run summary says whether the robot lives and how many shots it fired, over every level of the run
    // (the count's entry is made here, before play).
    engine::RunInfo::ReportFlag(ALIVE_KEY, true);
    engine::RunInfo::AddCount(Gun::SHOTS_KEY, 0);
}

void Player::StartGame() {
    // From here OnFrameStep reads the buttons and updates the machines. isBallMode_ is cleared
    // before the weapons are activated, so they find the robot in battle form.
    isAlive = true;
    isBallMode_ = false;
    aimingStateMachine_.ChangeState(*joystickAimState_);
    actionStateMachine_.ChangeState(*battleModeState_);
    for (Weapon* weapon : weapons) weapon->ActivateWeapon();
    // Later survival waves raise the event again; the robot answers only the first.
    LevelManagerBase::onStartGame.Unsubscribe<&Player::StartGame>(this);
}

void Player::OnFrameStep() {
    // Only the frame step is gated by isAlive. The physics and late steps still reach the running
    // states, including the death state.
    if (!isAlive) return;
    if (engine::Input::GetButtonDown("Toggle Ball Mode")) ToggleBallMode();
    if (engine::Input::GetButtonDown("Jump")) Jump();
    aimingStateMachine_.ExecuteUpdate();
    actionStateMachine_.ExecuteUpdate();
}

void Player::OnPhysicsStep() {
    aimingStateMachine_.ExecuteFixedUpdate();
    actionStateMachine_.ExecuteFixedUpdate();
}

void Player::OnLateStep() {
    aimingStateMachine_.ExecuteLateUpdate();
    actionStateMachine_.ExecuteLateUpdate();
}

void Player::OnDisable() { LevelManagerBase::onStartGame.Unsubscribe<&Player::StartGame>(this); }

// The event belongs to the class, not to a robot, so a subscription must not outlast this object.
// StartGame or OnDisable may already have removed it, so this relies on a repeated removal being
// harmless.
void Player::OnDestroy() { LevelManagerBase::onStartGame.Unsubscribe<&Player::StartGame>(this); }

void Player::ToggleBallMode() {
    // The buttons may be pressed before the robot has had its first frame; there are no states to switch yet.
    if (isJumping || !battleModeState_) return;
    if (audioManager) audioManager->PlayPlayerAudio(AudioManager::PlayerAudioType::Mech_Transformation);
    // The flag, not the running state, tells the current form. Battle form goes with joystick
    // aiming and ball form with no aiming, so both machines must switch together.
    if (isBallMode_) {
        isBallMode_ = false;
        actionStateMachine_.ChangeState(*battleModeState_);
        aimingStateMachine_.ChangeState(*joystickAimState_);
    } else {
        isBallMode_ = true;
        actionStateMachine_.ChangeState(*ballModeState_);
        aimingStateMachine_.ChangeState(*noAimState_);
    }
}

void Player::Jump() {
    if (isJumping || !jumpState_) return;
    if (audioManager) audioManager->PlayPlayerAudio(AudioManager::PlayerAudioType::Jump);
    // Unlike a switch to ball form, a jump keeps joystick aiming while IsBallMode reports true.
    // isJumping then refuses a second jump or a form switch until FinishJump clears it.
    isBallMode_ = true;
    isJumping = true;
    actionStateMachine_.ChangeState(*jumpState_);
    aimingStateMachine_.ChangeState(*joystickAimState_);
    StartRoutine(ActivateJumpCollider());
}

engine::Routine Player::ActivateJumpCollider() {
    // The wait lets the robot leave the floor first; a trigger enabled at take-off could meet the
    // ground it is leaving and end the jump at once.
    co_await engine::WaitSeconds{JUMP_COLLIDER_DELAY};
    if (jumpCollider) jumpCollider->SetEnabled(true);
}

void Player::OnTriggerEnter(engine::Collider& other) {
    if (!isJumping) return;
    // Obstacles are tagged "Wall" like the arena's walls: their top is ground to land on, their sides are not.
    if (other.gameObject().CompareTag("Ground") || (other.gameObject().CompareTag("Wall") && IsStandingOn(other)))
        FinishJump();
}

bool Player::IsStandingOn(const engine::Collider& obstacle) const {
    auto* physics = engine().GetModule<engine::PhysicsWorld>();
    if (!physics) return false;
    // Straight down from the robot's centre, a little further than the jump trigger reaches below it.
    engine::RaycastHit hit;
    const float reach = STANDING_REACH;
    return physics->Raycast(transform().position(), engine::Vec3(0.0f, -1.0f, 0.0f), reach,
                            engine::PhysicsWorld::ALL_LAYERS, hit) &&
           hit.collider == &obstacle;
}

// Landing gives battle form even if the jump began as a ball. The trigger is switched off again so
// that the delay of the next jump has its effect.
void Player::FinishJump() {
    isBallMode_ = false;
    isJumping = false;
    actionStateMachine_.ChangeState(*battleModeState_);
    aimingStateMachine_.ChangeState(*joystickAimState_);
    if (jumpCollider) jumpCollider->SetEnabled(false);
}

void Player::Die() {
    if (!playerDeathState_) return;
    isAlive = false;
    engine::RunInfo::ReportFlag(ALIVE_KEY, false);
    actionStateMachine_.ChangeState(*playerDeathState_);
    aimingStateMachine_.ChangeState(*noAimState_);
}

Player::WeaponSpawnPoint Player::GetWeaponSpawnPoint(WeaponName weaponName) const {
    for (const WeaponSpawnPoint& entry : weaponSpawnPoints)
        if (entry.weaponName == weaponName) return entry;
    throw std::invalid_argument("Weapon is not implemented in player");
}
