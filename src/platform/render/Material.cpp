/*
 * Stores shader properties as a flat list of name, kind and value, where floats, colours and
 * vectors share one Vector4. Reads go through Find, which treats a property of another kind as
 * missing; writes go through Slot, which finds or adds the entry. Since Slot is the one place that
 * adds entries, a name occurs at most once.
 */
#include "platform/render/Material.h"

namespace jigsaw {

namespace {
const TexturePtr kNoTexture;
Vector4 ToVector(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
}  // namespace

// _name is declared before _shaderName, so the string is copied first and moved from second.
Material::Material(std::string shaderName) : _name(shaderName), _shaderName(std::move(shaderName)) {
    SetColor(Color::White());
}

MaterialPtr Material::Create(std::string shaderName) { return std::make_shared<Material>(std::move(shaderName)); }

// The copy has its own property list, so later sets on either material do not reach the other.
// Cloning a clone adds the suffix again.
MaterialPtr Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->_name = _name + " (Instance)";
    return copy;
}

const Material::Property* Material::Find(std::string_view name) const {
    for (const Property& p : _properties) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const Material::Property* Material::Find(std::string_view name, Kind kind) const {
    const Property* p = Find(name);
    return p != nullptr && p->kind == kind ? p : nullptr;
}

Material::Property& Material::Slot(std::string_view name, Kind kind) {
    for (Property& p : _properties) {
        if (p.name == name) {
            // Changing the kind resets the value and drops the texture, so nothing of the old kind
            // can be read back.
            if (p.kind != kind) p = Property{p.name, kind, {}, nullptr};
            return p;
        }
    }
    _properties.push_back(Property{std::string(name), kind, {}, nullptr});
    return _properties.back();
}

float Material::GetFloat(std::string_view name) const {
    const Property* p = Find(name, Kind::Float);
    return p != nullptr ? p->value.x : 0.0f;
}

Color Material::GetColor(std::string_view name) const {
    const Property* p = Find(name, Kind::Color);
    return p != nullptr ? ToColor(p->value) : Color::Clear();
}

Vector4 Material::GetVector(std::string_view name) const {
    const Property* p = Find(name, Kind::Vector);
    return p != nullptr ? p->value : Vector4{};
}

// The reference points into the property list; adding a property may move the list and invalidate
// it.
const TexturePtr& Material::GetTexture(std::string_view name) const {
    const Property* p = Find(name, Kind::Texture);
    return p != nullptr ? p->texture : kNoTexture;
}

void Material::SetFloat(std::string_view name, float value) { Slot(name, Kind::Float).value = {value, 0, 0, 0}; }
void Material::SetColor(std::string_view name, Color value) { Slot(name, Kind::Color).value = ToVector(value); }
void Material::SetVector(std::string_view name, Vector4 value) { Slot(name, Kind::Vector).value = value; }
void Material::SetTexture(std::string_view name, TexturePtr texture) {
    Slot(name, Kind::Texture).texture = std::move(texture);
}

// Leaves out untouched when it returns false, so a caller can preset its own default.
bool Material::TryGetFloat(std::string_view name, float& out) const {
    const Property* p = Find(name, Kind::Float);
    if (p == nullptr) return false;
    out = p->value.x;
    return true;
}

bool Material::TryGetColor(std::string_view name, Color& out) const {
    const Property* p = Find(name, Kind::Color);
    if (p == nullptr) return false;
    out = ToColor(p->value);
    return true;
}

}  // namespace jigsaw
