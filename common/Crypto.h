#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace Common {

// Thrown for any input the cipher cannot handle; the save slot catches it and falls back.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Save slot cipher: AES-CBC with PKCS#7 padding, Base64 text on the outside.
class Crypto {
public:
    static std::string Encrypt(const std::string& ishText, const std::string& pass, const std::string& sol,
                               const std::string& cryptographicAlgorithm, int passIter,
                               const std::string& initVec, int keySize);
    static std::string Decrypt(const std::string& ciphText, const std::string& pass, const std::string& sol,
                               const std::string& cryptographicAlgorithm, int passIter,
                               const std::string& initVec, int keySize);
    // Public so the key stream can be checked against tools outside the game.
    static std::vector<unsigned char> DeriveKey(const std::string& pass, const std::string& sol,
                                                const std::string& cryptographicAlgorithm, int passIter,
                                                std::size_t length);
};

} // namespace Common
