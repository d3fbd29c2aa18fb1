/*
 * Looks up the parent Tutorial until it has one, then forwards contacts while ShownBox returns
 * this object.
 */
#include "game/levels/TutorialBox.h"

#include "engine/core/GameObject.h"
#include "game/levels/Tutorial.h"

void TutorialBox::OnTriggerEnter(engine::Collider& other) {
    if (!tutorial) tutorial = gameObject().GetComponentInParent<Tutorial>();
    if (tutorial && tutorial->ShownBox() == &gameObject()) tutorial->OnTriggerEnter(other);
}
