// The storage kit's ciphers: AES-256 in CBC mode with PKCS#7 padding. What does not decipher throws.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

std::string ToBase64(std::span<const std::uint8_t> bytes);
Bytes FromBase64(std::string_view text);

// The kit has no built-in secrets: each is a setting, and using one that is unset throws.
std::string RequiredSecret(std::string_view setting);

// Texts go through it as UTF-16LE. The IV is the first half of the key, as stored entries expect.
class RijndaelCrypt {
 public:
  explicit RijndaelCrypt(const Bytes& password);
  explicit RijndaelCrypt(std::string_view password) { ConvertPasswordToBytes(password); }

  const Bytes& Password() const { return m_Password; }
  void Password(const Bytes& password);
  void ConvertPasswordToBytes(std::string_view password);

  Bytes EncryptToBytes(const Bytes& plaintext) const;
  std::string EncryptToString(const Bytes& plaintext) const { return ToBase64(EncryptToBytes(plaintext)); }
  std::string EncryptToString(std::string_view plaintext) const;
  Bytes DecryptToBytes(const Bytes& encdata) const;
  std::string DecryptToString(const Bytes& encdata) const;
  std::string DecryptToString(std::string_view encdata) const { return DecryptToString(FromBase64(encdata)); }

 private:
  Bytes m_Password, m_IV;
};

// Texts go through it as UTF-8, under a key derived from a password.
namespace Halvenor::Basic::Security {

inline std::string Password() { return RequiredSecret("storage.password"); }

std::string EncryptString(std::string_view sourceString, std::string_view password = Password());
std::string DecryptString(std::string_view sourceString, std::string_view password = Password());
// The sizes are in bits.
void GenerateKeyFromPassword(std::string_view password, int keySize, Bytes& key, int blockSize, Bytes& iv);

}  // namespace Halvenor::Basic::Security
