/*
 * Turns collider settings into Bullet collision shapes, and works out one diagonal inertia for a
 * body made of several of them. Build leaves the finished shape in the slot; Inertia reads that
 * shape and the slot's local transform, so each solid handed to it must have been built first.
 * Scale is baked into the dimensions and vertices here, so a change of scale calls for a new
 * Build.
 */
#include "engine/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderSlot.h"

namespace engine::detail {

void ShapeBuilder::Build(ColliderSlot& c, const ColliderShape& desc, const Vec3& scale) {
    // Stays null for every kind except a mesh with at least one usable triangle.
    c.meshArrays.reset();
    std::unique_ptr<btCollisionShape> shape;
    switch (desc.kind) {
    case ColliderShape::Kind::Box: {
        // btBoxShape takes half extents: a size of 2 at scale 3 gives 2 * 3 * 0.5 = 3.
        const Vec3 raw = glm::abs(desc.size) * scale * 0.5f;
        const Vec3 half(Positive(raw.x, 1e-4f), Positive(raw.y, 1e-4f), Positive(raw.z, 1e-4f));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // The margin lies inside the box; small boxes need a smaller one.
        box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
        shape = std::move(box);
        break;
    }
    case ColliderShape::Kind::Sphere: {
        // A sphere cannot be stretched per axis, so the largest scale wins: radius 0.5 at scale
        // (1, 2, 3) becomes 1.5.
        const float s = std::max({scale.x, scale.y, scale.z});
        shape = std::make_unique<btSphereShape>(Positive(std::abs(desc.radius) * s, 1e-4f));
        break;
    }
    case ColliderShape::Kind::Capsule: {
        // 0 is X and 2 is Z; any other value falls through to Y. The length follows the scale of
        // that axis, the radius the larger scale of the other two.
        const int axis = desc.direction;
        const float axisScale = axis == 0 ? scale.x : (axis == 2 ? scale.z : scale.y);
        const float radiusScale = axis == 0 ? std::max(scale.y, scale.z)
                                            : (axis == 2 ? std::max(scale.x, scale.y) : std::max(scale.x, scale.z));
        const float radius = Positive(std::abs(desc.radius) * radiusScale, 1e-4f);
        // Bullet's capsule height covers only the part between the cap centres, so both caps come
        // off: height 2 with radius 0.5 leaves 1. A height below two radii gives 0, which is a
        // sphere.
        const float cylinder = std::max(0.0f, std::abs(desc.height) * axisScale - 2.0f * radius);
        if (axis == 0)
            shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
        else if (axis == 2)
            shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        else
            shape = std::make_unique<btCapsuleShape>(radius, cylinder);
        break;
    }
    case ColliderShape::Kind::Mesh: {
        c.meshVertices.clear();
        c.meshIndices.clear();
        const auto& vs = *desc.vertices;
        const auto& is = *desc.indices;
        for (const Vec3& v : vs) {
            c.meshVertices.push_back(v.x * scale.x);
            c.meshVertices.push_back(v.y * scale.y);
            c.meshVertices.push_back(v.z * scale.z);
        }
        // Triangles that point outside the vertex list are dropped rather than read out of bounds.
        for (std::size_t i = 0; i + 2 < is.size(); i += 3)
            if (is[i] < vs.size() && is[i + 1] < vs.size() && is[i + 2] < vs.size())
                for (std::size_t k = 0; k < 3; ++k) c.meshIndices.push_back(static_cast<int>(is[i + k]));
        // An empty shape keeps c.shape non-null, so the code below and Inertia can use it without
        // a check.
        if (c.meshIndices.empty()) {
            shape = std::make_unique<btEmptyShape>();
            break;
        }
        // Bullet does not copy the data: this view points into the slot's two vectors, and the
        // mesh shape points at the view. All three must outlive the shape, and the vectors must
        // not be resized while it is in use.
        c.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(c.meshIndices.size() / 3), c.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(vs.size()), c.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        shape = std::make_unique<btBvhTriangleMeshShape>(c.meshArrays.get(), true);
        break;
    }
    }
    shape->setUserPointer(&c);
    c.shape = std::move(shape);
    // The assignment above destroyed the slot's previous shape, so an existing object has to be
    // switched to the new one at once.
    if (c.object) c.object->setCollisionShape(c.shape.get());
}

btVector3 ShapeBuilder::Inertia(const std::vector<ColliderSlot*>& solids, float mass) {
    // Without solids the sums below would end at the tiny floor values and the body would spin at
    // the slightest touch. Mass 10 gives 1 on each axis instead.
    if (solids.empty()) return btVector3(0.1f * mass, 0.1f * mass, 0.1f * mass);
    // Each solid takes a share of the mass by the volume of its bounds; inertia adds up about the body origin.
    float volumeSum = 0.0f;
    for (const ColliderSlot* c : solids) {
        btVector3 lo, hi;
        c->shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        // The floor keeps the sum above zero for flat bounds, since the next loop divides by it.
        volumeSum += std::max(1e-9f, e.x() * e.y() * e.z());
    }
    btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const ColliderSlot* c : solids) {
        btVector3 lo, hi;
        c->shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        // Bounds of volume 1 and 3 sharing mass 8 get 2 and 6. The floor must match the one in the
        // first loop, or the shares would not add up to mass.
        const float m = mass * std::max(1e-9f, e.x() * e.y() * e.z()) / volumeSum;
        btVector3 li(0, 0, 0);
        if (!c->shape->isConcave()) c->shape->calculateLocalInertia(m, li);
        // Triangle meshes have no inertia of their own; their bounds stand in as a box.
        if (li.isZero())
            li =
                btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(), e.x() * e.x() + e.y() * e.y()) *
                (m / 12.0f);
        const btMatrix3x3& r = c->local.getBasis();
        // Turns the shape's own diagonal inertia into the body's axes: R * diag(li) * R
        // transposed.
        btMatrix3x3 local = r.scaled(li) * r.transpose();
        const btVector3 d = c->local.getOrigin();
        const float dd = d.length2();
        // Parallel axis theorem: moving the inertia from the shape's centre to the body origin
        // adds m * (|d|² - d dᵀ). For d = (0, 2, 0) and m = 3 that is 12 about x and z and nothing
        // about y.
        const btMatrix3x3 shift(dd - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(), dd - d.y() * d.y(),
                                -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(), dd - d.z() * d.z());
        for (int i = 0; i < 3; ++i) {
            local[i] += shift[i] * m;
            sum[i] += local[i];
        }
    }
    // Bullet keeps a diagonal inertia in the body frame; the products of inertia are left out.
    return btVector3(std::max(sum[0][0], 1e-6f), std::max(sum[1][1], 1e-6f), std::max(sum[2][2], 1e-6f));
}

} // namespace engine::detail
