/*
 * Stores named properties in a small list and copies the four bound ones into inputs_ for the
 * shader. Each property setter and each Bind function ends in Resolve(), so values and bindings
 * may be set in either order and inputs_ stays current.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, Shader shader, Blend blend) : name_(std::move(name)), shader_(shader), blend_(blend) {}

Material::Property* Material::Find(std::string_view property, Kind kind) {
    // Name and kind together form the key, so one name can hold a colour and a float side by side.
    for (Property& p : properties_)
        if (p.kind == kind && p.name == property) return &p;
    return nullptr;
}

const Material::Property* Material::Find(std::string_view property, Kind kind) const {
    for (const Property& p : properties_)
        if (p.kind == kind && p.name == property) return &p;
    return nullptr;
}

Material::Property& Material::FindOrAdd(std::string_view property, Kind kind) {
    if (Property* p = Find(property, kind)) return *p;
    // A new entry starts with the value its getter reports when absent: white, 0 or null. The
    // returned reference lasts only until the next property is added, as the vector may move its
    // storage.
    properties_.push_back(Property{std::string(property), kind, Vec4(kind == Kind::Color ? 1.0f : 0.0f), nullptr});
    return properties_.back();
}

void Material::SetColor(std::string_view property, const Vec4& value) {
    FindOrAdd(property, Kind::Color).value = value;
    Resolve();
}

Vec4 Material::GetColor(std::string_view property) const {
    const Property* p = Find(property, Kind::Color);
    return p ? p->value : Vec4(1.0f);
}

void Material::SetFloat(std::string_view property, float value) {
    // A float lives in the x component of the shared Vec4.
    FindOrAdd(property, Kind::Float).value.x = value;
    Resolve();
}

float Material::GetFloat(std::string_view property) const {
    const Property* p = Find(property, Kind::Float);
    return p ? p->value.x : 0.0f;
}

void Material::SetTexture(std::string_view property, const Texture* value) {
    // Setting null keeps the entry, so HasProperty() still answers true for it.
    FindOrAdd(property, Kind::Texture).texture = value;
    Resolve();
}

const Texture* Material::GetTexture(std::string_view property) const {
    const Property* p = Find(property, Kind::Texture);
    return p ? p->texture : nullptr;
}

bool Material::HasProperty(std::string_view property) const {
    for (const Property& p : properties_)
        if (p.name == property) return true;
    return false;
}

void Material::BindColor(std::string_view property) {
    colorBinding_ = property;
    Resolve();
}

void Material::BindMainTexture(std::string_view property) {
    mainTexBinding_ = property;
    Resolve();
}

void Material::BindEmission(std::string_view property) {
    emissionBinding_ = property;
    Resolve();
}

void Material::BindEmissionColor(std::string_view property) {
    emissionColorBinding_ = property;
    Resolve();
}

void Material::Resolve() {
    // A binding whose name has no property of the matching kind falls back to the getter's
    // default, for instance white for the colour.
    inputs_.color = GetColor(colorBinding_);
    inputs_.mainTexture = GetTexture(mainTexBinding_);
    inputs_.emission = GetFloat(emissionBinding_);
    inputs_.emissionColor = GetColor(emissionColorBinding_);
}

} // namespace engine
