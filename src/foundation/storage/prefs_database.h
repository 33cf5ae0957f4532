// Typed values in the engine's preferences, in the clear or enciphered. Every write is saved at once. A missing entry
// is never an error; an enciphered one that does not decipher or parse throws.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/io/log.h"
#include "engine/scene/world.h"
#include "foundation/singleton.h"
#include "foundation/storage/ciphers.h"

namespace engine {
struct Image;
}
struct Texture2D;

// Sixteen bytes in the order their digits are written. ToString writes lower case, whatever case
// Parse was given.
struct Guid {
  // Throws on anything but 8-4-4-4-12 hexadecimal digits.
  static Guid Parse(std::string_view text);
  std::string ToString() const;
  bool operator==(const Guid&) const = default;

  std::array<std::uint8_t, 16> bytes{};
};

// Found in the loaded scenes on first use, or else made.
template <class T>
class PrefsSingleton : public engine::Component {
 public:
  // Register has run Init by the time a newly found or made component is returned. It does nothing
  // for one already registered, so it does not matter whether Add has registered it through
  // OnCreate.
  static T& instance() {
    if (m_Instance) return *m_Instance;
    T* found = engine::world::FindFirst<T>();
    if (!found) found = &engine::world::NewNode("Temp Instance of " + ShortTypeName(typeid(T))).template Add<T>();
    Register(*found);
    return *found;
  }

  virtual void Init() {}

  // Lets a component that sits in a scene register before anyone asks for it. If another one is
  // registered already, this one stays in the scene but instance() does not return it.
  void OnCreate() override {
    Register(static_cast<T&>(*this));
    engine::LogInfo("Awaking: {0}", node().name);
  }
  void OnQuit() override { m_Instance = nullptr; }

 private:
  // The first component wins. The reference is set before Init runs, so Init may call instance()
  // itself; the other way round, that call would register the component again and run Init without
  // end.
  static void Register(T& component) {
    if (m_Instance) return;
    m_Instance = component;
    component.Init();
  }

  static inline engine::Ref<T> m_Instance;
};

// Every overload ends in a text, int or float entry, and nothing here marks which type was
// written. An entry must therefore be read by the method that matches its write, and an enciphered
// one by the matching ReadEnc method.
class PrefsDatabase : public PrefsSingleton<PrefsDatabase> {
 public:
  using Field = const std::string&;

  void Write(Field field, std::string_view value);
  // Without this overload a string literal would go to the bool one, because C++ prefers the
  // built-in conversion from pointer to bool over constructing a string_view.
  void Write(Field field, const char* value) { Write(field, std::string_view(value)); }
  void Write(Field field, int value);
  void Write(Field field, float value);
  void Write(Field field, bool value) { Write(field, int{value}); }
  void Write(Field field, const Bytes& value) { Write(field, ToBase64(value)); }
  void Write(Field field, const Guid& value) { Write(field, value.ToString()); }
  void Write(Field field, const engine::Image& value);
  template <int N>
  void Write(Field field, glm::vec<N, float> value) {
    // Each axis goes through a Write of its own, and so through a save of its own.
    for (int axis = 0; axis < N; ++axis) Write(AxisField(field, axis), value[axis]);
  }

  // The other WriteEnc overloads turn their value into text and end here. The cipher's output is
  // stored as Base64, so it fits a text entry.
  void WriteEnc(Field field, std::string_view value) { Write(field, Crypt().EncryptToString(value)); }
  void WriteEnc(Field field, const char* value) { WriteEnc(field, std::string_view(value)); }
  void WriteEnc(Field field, int value) { WriteEnc(field, std::to_string(value)); }
  void WriteEnc(Field field, float value);
  void WriteEnc(Field field, bool value) { WriteEnc(field, int{value}); }
  // Base64 is applied twice: here so that raw bytes can pass through the cipher as text, and again
  // on what comes out of it.
  void WriteEnc(Field field, const Bytes& value) { WriteEnc(field, ToBase64(value)); }
  void WriteEnc(Field field, const Guid& value) { WriteEnc(field, value.ToString()); }
  template <int N>
  void WriteEnc(Field field, glm::vec<N, float> value) {
    for (int axis = 0; axis < N; ++axis) WriteEnc(AxisField(field, axis), value[axis]);
  }

  std::string ReadString(Field field);
  int ReadInt(Field field, int defaultValue);
  float ReadFloat(Field field, float defaultValue);
  // Bools are stored as ints. Only 1 reads as true, so an entry of 2 is false, and the default
  // passes through as 0 or 1.
  bool ReadBool(Field field, bool defaultValue) { return ReadInt(field, defaultValue) == 1; }
  std::optional<Bytes> ReadBytes(Field field) { return Decode(field, &PrefsDatabase::ReadString, FromBase64); }
  std::optional<Guid> ReadGuid(Field field) { return Decode(field, &PrefsDatabase::ReadString, Guid::Parse); }
  std::shared_ptr<Texture2D> ReadTexture2D(Field field);
  // Zero unless every axis is there.
  glm::vec2 ReadVector2(Field field) { return ReadAxes(field, 2, &PrefsDatabase::ReadFloat); }
  glm::vec3 ReadVector3(Field field) { return ReadAxes(field, 3, &PrefsDatabase::ReadFloat); }
  glm::vec4 ReadVector4(Field field) { return ReadAxes(field, 4, &PrefsDatabase::ReadFloat); }

  // A missing entry gives an empty text without touching the cipher, so it needs no key either.
  std::string ReadEncString(Field field) { return Has(field) ? Crypt().DecryptToString(ReadString(field)) : ""; }
  int ReadEncInt(Field field, int defaultValue);
  float ReadEncFloat(Field field, float defaultValue);
  bool ReadEncBool(Field field, bool defaultValue) { return ReadEncInt(field, defaultValue) == 1; }
  std::optional<Bytes> ReadEncBytes(Field field) { return Decode(field, &PrefsDatabase::ReadEncString, FromBase64); }
  std::optional<Guid> ReadEncGuid(Field field) { return Decode(field, &PrefsDatabase::ReadEncString, Guid::Parse); }
  glm::vec2 ReadEncVector2(Field field) { return ReadAxes(field, 2, &PrefsDatabase::ReadEncFloat); }
  glm::vec3 ReadEncVector3(Field field) { return ReadAxes(field, 3, &PrefsDatabase::ReadEncFloat); }
  glm::vec4 ReadEncVector4(Field field) { return ReadAxes(field, 4, &PrefsDatabase::ReadEncFloat); }

  // What was enciphered under the old key can no longer be read.
  void ChangeDBKey(const Bytes& newKey);

  // Leaves out the base's registration and log line, so this component is registered by the first
  // call of instance().
  void OnCreate() override {}
  // A key set by ChangeDBKey lives in this component, so it has to outlast a change of scene.
  void OnStart() override { node().KeepAcrossScenes(); }

 private:
  static bool Has(Field field);
  // Axes count from 0 but names from 1: axis 0 of "pos" is "V1_pos". The vector writers and
  // ReadAxes share this, so a change here loses sight of the vectors already stored.
  static std::string AxisField(Field field, int axis) { return "V" + std::to_string(axis + 1) + "_" + field; }
  // The count may be at most 4, the size of the vector being filled; axes beyond it stay zero.
  glm::vec4 ReadAxes(Field field, int count, float (PrefsDatabase::*read)(Field, float));
  // Joins a reader of the entry's text, plain or enciphered, with a decoder for it. An absent
  // entry gives nothing, while an exception from either step passes through to the caller.
  template <class T>
  std::optional<T> Decode(Field field, std::string (PrefsDatabase::*read)(Field), T (*decode)(std::string_view)) {
    return Has(field) ? std::optional(decode((this->*read)(field))) : std::nullopt;
  }
  // Made on first use, so that plain entries need no key.
  const RijndaelCrypt& Crypt();

  // If ChangeDBKey fills this before the first enciphered access, the storage.key setting is never
  // asked for.
  std::optional<RijndaelCrypt> crypt;
};
