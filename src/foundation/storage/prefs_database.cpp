/*
 * Turns typed values into the texts, ints and floats that the engine's preferences hold, and back.
 * Each write ends in Flush, which throws when saving fails. Enciphered numbers travel as text, so
 * reading them means deciphering and then parsing. Vectors are spread over one entry an axis, and
 * ReadAxes gathers them with either the plain or the enciphered float reader.
 */
#include "foundation/storage/prefs_database.h"

#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/io/preferences.h"
#include "engine/text/number.h"
#include "engine/text/strings.h"
#include "foundation/util/textures.h"

using engine::Prefs;

namespace {

void Flush() {
  if (!Prefs().Save()) throw std::runtime_error("the preferences could not be saved");
}

// Keeps an entry that does not parse from passing for the default value.
template <class Number>
Number Require(std::optional<Number> number) {
  if (!number) throw std::invalid_argument("the entry is not a number");
  return *number;
}

}  // namespace

Guid Guid::Parse(std::string_view text) {
  const std::string digits = engine::ReplaceAll(text, "-", "");
  // 36 characters with hyphens and 32 without mean exactly four hyphens. The check also keeps the
  // loop inside digits.
  bool valid = text.size() == 36 && digits.size() == 32;
  Guid guid;
  for (std::size_t i = 0; valid && i < guid.bytes.size(); ++i) {
    const char* pair = digits.data() + 2 * i;
    // Both characters must be used up: "1f" gives 31, while "1g" stops after the 1 and is refused.
    valid = std::from_chars(pair, pair + 2, guid.bytes[i], 16).ptr == pair + 2;
  }
  if (!valid) throw std::invalid_argument("the entry is not an identifier");
  return guid;
}

std::string Guid::ToString() const {
  std::string text = fmt::format("{:02x}", fmt::join(bytes, ""));
  // Each position allows for the hyphens already inserted: the breaks after 8, 12, 16 and 20
  // digits fall at 8, 13, 18 and 23.
  for (const int at : {8, 13, 18, 23}) text.insert(at, "-");
  return text;
}

void PrefsDatabase::Write(Field field, std::string_view value) {
  Prefs().SetString(field, value);
  Flush();
}

void PrefsDatabase::Write(Field field, int value) {
  Prefs().SetInt(field, value);
  Flush();
}

void PrefsDatabase::Write(Field field, float value) {
  Prefs().SetFloat(field, value);
  Flush();
}

void PrefsDatabase::Write(Field field, const engine::Image& value) {
  // Neither size is flushed here; the write of the bytes below saves all three entries.
  Prefs().SetInt("T2DH_" + field, value.height);
  Prefs().SetInt("T2DW_" + field, value.width);
  const std::string png = value.EncodePng();
  Write(field, Bytes(png.begin(), png.end()));
}

// Seven significant digits are kept, so 0.123456789 is stored as 0.1234568.
void PrefsDatabase::WriteEnc(Field field, float value) { WriteEnc(field, fmt::format("{:.7G}", value)); }

bool PrefsDatabase::Has(Field field) { return Prefs().HasKey(field); }
std::string PrefsDatabase::ReadString(Field field) { return Prefs().GetString(field); }
int PrefsDatabase::ReadInt(Field field, int defaultValue) { return Prefs().GetInt(field, defaultValue); }
float PrefsDatabase::ReadFloat(Field field, float defaultValue) { return Prefs().GetFloat(field, defaultValue); }

std::shared_ptr<Texture2D> PrefsDatabase::ReadTexture2D(Field field) {
  const Bytes png = ReadBytes(field).value_or(Bytes());
  return Halv::TextureCustom::BytesToTexture2D(std::string(png.begin(), png.end()), FilterMode::Bilinear);
}

int PrefsDatabase::ReadEncInt(Field field, int defaultValue) {
  // Has comes first because ReadEncString gives an empty text for a missing entry, and that would
  // not parse.
  return Has(field) ? Require(engine::ParseInt(ReadEncString(field))) : defaultValue;
}

float PrefsDatabase::ReadEncFloat(Field field, float defaultValue) {
  return Has(field) ? Require(engine::ParseFloat(ReadEncString(field))) : defaultValue;
}

glm::vec4 PrefsDatabase::ReadAxes(Field field, int count, float (PrefsDatabase::*read)(Field, float)) {
  glm::vec4 vector(0);
  for (int axis = 0; axis < count; ++axis) {
    if (!Has(AxisField(field, axis))) return glm::vec4(0);
    vector[axis] = (this->*read)(AxisField(field, axis), 0);
  }
  return vector;
}

// The key is held only in memory. A new run starts from the storage.key setting again until this
// is called.
void PrefsDatabase::ChangeDBKey(const Bytes& newKey) {
  if (newKey.size() < 32) throw std::invalid_argument("Database key must be at least 32 bytes");
  crypt.emplace(newKey);
}

const RijndaelCrypt& PrefsDatabase::Crypt() {
  if (!crypt) crypt.emplace(RequiredSecret("storage.key"));
  return *crypt;
}
