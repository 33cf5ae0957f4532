/*
 * Enciphers and deciphers data with AES-256 in CBC mode, by two routes that share Aes but not
 * their keys or their form of text. RijndaelCrypt takes key and IV straight from the password's
 * bytes and treats text as UTF-16. The Security functions derive both from the password and a salt
 * in the settings, and treat text as plain bytes carried in Base64. Neither route reads what the
 * other wrote, and failures are thrown, not returned.
 */
#include "foundation/storage/ciphers.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "engine/io/log.h"
#include "engine/io/settings.h"
#include "engine/text/utf8.h"
#include "foundation/base64.h"

namespace {

constexpr std::size_t KeyBytes = 32, BlockBytes = 16;

enum class Direction { Decrypt, Encrypt };

// The key must hold 32 bytes and the IV 16: OpenSSL gets bare pointers and cannot check the
// lengths.
Bytes Aes(Direction direction, const Bytes& key, const Bytes& iv, const Bytes& input) {
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                               EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes: 20 bytes become 32, and 16 also become 32. The spare block leaves
  // room for that, and the resize below cuts the output to what was written.
  Bytes output(input.size() + BlockBytes);
  int body = 0, tail = 0;
  // Final checks the padding when deciphering, so it fails on an empty input or a length that is
  // not a multiple of 16.
  if (!EVP_CipherInit(cipher.get(), EVP_aes_256_cbc(), key.data(), iv.data(), direction == Direction::Encrypt) ||
      !EVP_CipherUpdate(cipher.get(), output.data(), &body, input.data(), static_cast<int>(input.size())) ||
      !EVP_CipherFinal(cipher.get(), output.data() + body, &tail)) {
    throw std::runtime_error("the data is damaged or was enciphered under another key");
  }
  output.resize(body + tail);
  return output;
}

Bytes ToUtf16(std::string_view text) {
  Bytes bytes;
  // Low byte first, whatever the machine's own order is.
  const auto put = [&](char32_t unit) { bytes.insert(bytes.end(), {std::uint8_t(unit), std::uint8_t(unit >> 8)}); };
  for (const char32_t character : engine::utf8::Decode(text)) {
    // Above 0xFFFF a character takes two units. For 0x1F600 the rest is 0xF600, which gives 0xD83D
    // here and 0xDE00 below, stored as 3D D8 00 DE.
    if (character >= 0x10000) put(0xD800 + ((character - 0x10000) >> 10));
    put(character >= 0x10000 ? 0xDC00 + (character & 0x3FF) : character);
  }
  return bytes;
}

std::string FromUtf16(const Bytes& bytes) {
  const auto unit = [&](std::size_t i) {
    // Past the end, or at a lone last byte, this gives the replacement character. That never
    // matches 0x37 below, so a high half at the very end is not paired.
    return i + 1 < bytes.size() ? char32_t(bytes[i] | bytes[i + 1] << 8) : 0xFFFD;
  };
  std::u32string text;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    // 0x36 and 0x37 are the top bits of the high and low halves: 0xD83D and 0xDE00 join to 0x1F600
    // again, and the extra step skips the second half.
    if (unit(i) >> 10 == 0x36 && unit(i + 2) >> 10 == 0x37) {
      text += 0x10000 + ((unit(i) & 0x3FF) << 10 | (unit(i + 2) & 0x3FF));
      i += 2;
    } else {
      text += unit(i) >> 11 == 0x1B ? 0xFFFD : unit(i);  // half of a pair is no character
    }
  }
  return engine::utf8::Encode(text);
}

}  // namespace

std::string ToBase64(std::span<const std::uint8_t> bytes) {
  return EncodeBase64(std::string(bytes.begin(), bytes.end()));
}

Bytes FromBase64(std::string_view text) {
  const std::optional<std::string> bytes = DecodeBase64(text);
  if (!bytes) throw std::invalid_argument("the text is not Base64");
  return {bytes->begin(), bytes->end()};
}

std::string RequiredSecret(std::string_view setting) {
  std::string secret = engine::settings::Text(setting);
  if (secret.empty())
    throw engine::settings::SettingsError("the storage kit needs the setting " + std::string(setting));
  // Never empty, so no key is made with a blank where the setting should be.
  return secret;
}

RijndaelCrypt::RijndaelCrypt(const Bytes& password) {
  if (password.size() < BlockBytes) throw std::invalid_argument("password: Password must be at least 16 bytes long");
  Password(password);
}

void RijndaelCrypt::Password(const Bytes& password) {
  if (password.size() < KeyBytes) {
    const std::string message = "Password must be at least 32 byte in length";
    engine::Log(engine::LogLevel::Error, message);
    throw std::runtime_error(message);
  }
  // Only the first 32 bytes count, and what follows them has no effect. Key and IV are replaced
  // together, so data written under an earlier password needs that password again.
  m_Password = Bytes(password.begin(), password.begin() + KeyBytes);
  m_IV.assign(m_Password.begin(), m_Password.begin() + BlockBytes);
}

void RijndaelCrypt::ConvertPasswordToBytes(std::string_view password) {
  const Bytes bytes = ToUtf16(password);
  // Sixteen units of two bytes make the 32 that Password needs. Checking first means that a short
  // text is reported as a bad argument and not logged.
  if (bytes.size() < KeyBytes) throw std::invalid_argument("password: Password must be at least 16 char long");
  Password(bytes);
}

Bytes RijndaelCrypt::EncryptToBytes(const Bytes& plaintext) const {
  return Aes(Direction::Encrypt, m_Password, m_IV, plaintext);
}

std::string RijndaelCrypt::EncryptToString(std::string_view plaintext) const {
  if (plaintext.empty()) throw std::invalid_argument("plaintext: Plaintext is null");
  return EncryptToString(ToUtf16(plaintext));
}

Bytes RijndaelCrypt::DecryptToBytes(const Bytes& encdata) const {
  return Aes(Direction::Decrypt, m_Password, m_IV, encdata);
}

std::string RijndaelCrypt::DecryptToString(const Bytes& encdata) const {
  if (encdata.empty()) throw std::invalid_argument("encdata: Encrypted data is null");
  return FromUtf16(DecryptToBytes(encdata));
}

namespace Halvenor::Basic::Security {
namespace {

Bytes Run(Direction direction, std::string_view password, const Bytes& input) {
  Bytes key, iv;
  // The sizes are passed in bits, 256 and 128.
  GenerateKeyFromPassword(password, KeyBytes * 8, key, BlockBytes * 8, iv);
  return Aes(direction, key, iv, input);
}

}  // namespace

void GenerateKeyFromPassword(std::string_view password, int keySize, Bytes& key, int blockSize, Bytes& iv) {
  // The count, the salt and both sizes shape the key. Changing any of them makes data already
  // stored unreadable.
  constexpr int Iterations = 1000;
  const std::string salt = RequiredSecret("storage.salt");
  // One run yields both parts: of 48 bytes the first 32 are the key and the last 16 the IV.
  Bytes stream(keySize / 8 + blockSize / 8);
  if (!PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()),
                              reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                              Iterations, static_cast<int>(stream.size()), stream.data())) {
    throw std::runtime_error("no key could be derived from the password");
  }
  key.assign(stream.begin(), stream.begin() + keySize / 8);
  iv.assign(stream.begin() + keySize / 8, stream.end());
}

std::string EncryptString(std::string_view sourceString, std::string_view password) {
  return ToBase64(Run(Direction::Encrypt, password, Bytes(sourceString.begin(), sourceString.end())));
}

std::string DecryptString(std::string_view sourceString, std::string_view password) {
  // Text that is not Base64 throws invalid_argument before any key is derived, while a failed
  // decryption throws runtime_error, so a caller can tell them apart.
  const Bytes plain = Run(Direction::Decrypt, password, FromBase64(sourceString));
  return {plain.begin(), plain.end()};
}

}  // namespace Halvenor::Basic::Security
