/*
 * Creates a named child through the parent's engine, already attached to the parent's transform,
 * then places it by local position and angles and returns it.
 */
#include "content/weapons/ModelKit.h"

#include "engine/core/Engine.h"

namespace content {

engine::GameObject& ModelKit::Node(engine::GameObject& parent, std::string name, const engine::Vec3& position,
                                   const engine::Vec3& eulerDegrees) {
    engine::GameObject& node = parent.engine().CreateObject(std::move(name), &parent.transform());
    node.transform().SetLocalPosition(position);
    node.transform().SetLocalEulerAngles(eulerDegrees);
    return node;
}

} // namespace content
