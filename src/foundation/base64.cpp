/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, correcting the sizes they
 * work with.
 */
#include "foundation/base64.h"

#include <openssl/evp.h>

std::string EncodeBase64(std::string_view bytes) {
  // Four bytes give (4 + 2) / 3 * 4 = 8 characters; the extra one is for the terminating NUL,
  // which the resize drops.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                              reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size())));
  return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  std::string bytes(text.size(), '\0');
  const int size = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                   reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  // The padding is decoded as zeros.
  const int padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  // A failed decode returns -1, which is below any padding. "TQ==" decodes to 3 bytes, less 2 of
  // padding, so 1 is kept.
  if (size < padding || text.find('=') < text.size() - padding) return std::nullopt;
  bytes.resize(size - padding);
  return bytes;
}
