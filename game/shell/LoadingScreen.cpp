#include "game/shell/LoadingScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

engine::StaticEvent<> LoadingScreen::onInitialize;

namespace {
// The main menu may replace the start-up scene once the reports add up past this share.
constexpr float ACTIVATION_PROGRESS = 0.95f;
} // namespace

LoadingScreen* LoadingScreen::Find() {
    engine::Engine* world = engine::Engine::CurrentOrNull();
    if (!world) return nullptr;
    engine::GameObject* object = world->FindWithTag(TAG);
    return object ? object->GetComponent<LoadingScreen>() : nullptr;
}

void LoadingScreen::OnFrameStep() {
    if (isLoading) return;
    StartRoutine(LoadMainMenuAsync());
    onInitialize.Raise();
    isLoading = true;
}

engine::Routine LoadingScreen::LoadMainMenuAsync() {
    asyncLoad = &engine().LoadSceneAsync(mainMenuIndex);
    asyncLoad->allowSceneActivation = false;
    while (true) {
        if (asyncLoad->isDone()) {
            engine::Log("Loading " + engine::Format::Float(asyncLoad->progress()) + "%");
            co_return;
        }
        if (totalProgress > ACTIVATION_PROGRESS) asyncLoad->allowSceneActivation = true;
        co_await engine::WaitFrames{1};
    }
}

void LoadingScreen::AddProgress(const std::string& source) {
    // A count of zero would divide by zero; the scene data must give one per source.
    const int expected = numLoadingComponents > 0 ? numLoadingComponents : 1;
    totalProgress += 1.0f / static_cast<float>(expected);
    engine::Log(source + " loaded, Total Progress: " + engine::Format::Float(totalProgress * 100.0f));
    if (loadingImage) loadingImage->SetFillAmount(totalProgress);
    if (loadingText) loadingText->SetText(engine::Format::Int(static_cast<int>(totalProgress * 100.0f)) + "%");
}
