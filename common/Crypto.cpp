/*
 * Turns text into Base64-wrapped AES-CBC ciphertext and back, with the AES key stretched from pass
 * and sol by repeated SHA-1. Encrypt and Decrypt share one path: MakeCipherKey checks the
 * parameters and derives the key, Transform runs the cipher, and the Base64 helpers convert on the
 * outer side. Both directions must be given the same parameters, since none of them is stored with
 * the text. No state is kept between calls; rejected parameters and library errors surface as
 * CryptoError.
 */
#include "common/Crypto.h"

#include <mbedtls/base64.h>
#include <mbedtls/cipher.h>
#include <mbedtls/error.h>
#include <mbedtls/sha1.h>

#include <array>
#include <string_view>

namespace Common {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t sha1Size = 20;
// Limits a derived key to 1000 * 20 = 20000 bytes, so the block counter in DeriveKey goes no
// higher than 999.
constexpr std::size_t maxKeyBlocks = 1000;
constexpr std::size_t ivSize = 16;

void Check(int code, const std::string& what) {
    if (code == 0) {
        return;
    }
    std::array<char, 128> reason{};
    mbedtls_strerror(code, reason.data(), reason.size());
    throw CryptoError(what + ": " + reason.data());
}

const unsigned char* BytesOf(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Hashes head and tail as one joined message. Either may be empty, which lets DeriveKey hash plain
// text, a bare digest, or a counter placed in front of a digest.
Bytes Sha1(std::string_view head, const Bytes& tail = {}) {
    Bytes input(head.begin(), head.end());
    input.insert(input.end(), tail.begin(), tail.end());
    Bytes digest(sha1Size);
    Check(mbedtls_sha1_ret(input.data(), input.size(), digest.data()), "SHA-1 failed");
    return digest;
}

std::string Base64Encode(const Bytes& data) {
    std::size_t needed = 0;
    // A sizing call: it reports the room needed, terminating zero included.
    mbedtls_base64_encode(nullptr, 0, &needed, data.data(), data.size());
    // For 16 bytes of data, needed is 25 here: 24 characters and the terminator. The second call
    // sets it to 24, so the final resize drops the terminator from the string.
    std::string text(needed, '\0');
    Check(mbedtls_base64_encode(reinterpret_cast<unsigned char*>(text.data()), text.size(), &needed,
                                data.data(), data.size()),
          "Base64 encoding failed");
    text.resize(needed);
    return text;
}

Bytes Base64Decode(const std::string& text) {
    std::size_t needed = 0;
    const int probe = mbedtls_base64_decode(nullptr, 0, &needed, BytesOf(text), text.size());
    // "Too small" is the expected answer to a sizing call and leaves the required room in needed.
    // Other codes go through Check: a bad character throws, while zero means there is nothing to
    // decode.
    if (probe != MBEDTLS_ERR_BASE64_BUFFER_TOO_SMALL) {
        Check(probe, "ciphertext is not Base64");
    }
    Bytes data(needed);
    Check(mbedtls_base64_decode(data.data(), data.size(), &needed, BytesOf(text), text.size()),
          "ciphertext is not Base64");
    data.resize(needed);
    return data;
}

struct CipherKey {
    // Points into the library's static cipher table, so it is not owned and must not be freed.
    const mbedtls_cipher_info_t* info;
    Bytes key;
    Bytes iv;
};

CipherKey MakeCipherKey(const std::string& pass, const std::string& sol,
                        const std::string& cryptographicAlgorithm, int passIter, const std::string& initVec,
                        int keySize) {
    // The vector is one AES block long, which is 16 bytes at every key size.
    if (initVec.size() != ivSize) {
        throw CryptoError("initialisation vector must be 16 bytes, got " + std::to_string(initVec.size()));
    }
    const mbedtls_cipher_info_t* info =
        mbedtls_cipher_info_from_values(MBEDTLS_CIPHER_ID_AES, keySize, MBEDTLS_MODE_CBC);
    if (info == nullptr) {
        throw CryptoError("unsupported AES key size of " + std::to_string(keySize) + " bits");
    }
    // The lookup accepts only 128, 192 and 256, so the division is exact (256 gives 32 bytes) and
    // a negative size never reaches the unsigned cast.
    const auto keyBytes = static_cast<std::size_t>(keySize / 8);
    return {info, Crypto::DeriveKey(pass, sol, cryptographicAlgorithm, passIter, keyBytes),
            Bytes(initVec.begin(), initVec.end())};
}

// Ties the mbedtls context to a scope, so it is also freed when a Check in Transform throws.
// Copying is disabled because two copies would free the same internals.
class CipherContext {
public:
    CipherContext() { mbedtls_cipher_init(&context); }
    ~CipherContext() { mbedtls_cipher_free(&context); }
    CipherContext(const CipherContext&) = delete;
    CipherContext& operator=(const CipherContext&) = delete;
    mbedtls_cipher_context_t* Get() { return &context; }

private:
    mbedtls_cipher_context_t context;
};

Bytes Transform(const CipherKey& key, mbedtls_operation_t operation, const unsigned char* input,
                std::size_t size) {
    CipherContext context;
    // Setup has to come first: the key and padding calls depend on the cipher it selects.
    Check(mbedtls_cipher_setup(context.Get(), key.info), "cipher setup failed");
    Check(
        mbedtls_cipher_setkey(context.Get(), key.key.data(), static_cast<int>(key.key.size() * 8), operation),
        "cipher key rejected");
    Check(mbedtls_cipher_set_padding_mode(context.Get(), MBEDTLS_PADDING_PKCS7), "padding mode rejected");
    // PKCS#7 adds 1 to 16 bytes, so 16 bytes of input encrypt to 32, and so do 20. One extra block
    // covers the largest case, and written gives the true length afterwards.
    Bytes output(size + mbedtls_cipher_get_block_size(context.Get()));
    std::size_t written = 0;
    Check(mbedtls_cipher_crypt(context.Get(), key.iv.data(), key.iv.size(), input, size, output.data(),
                               &written),
          operation == MBEDTLS_DECRYPT ? "cannot decrypt (wrong key or damaged data)" : "cannot encrypt");
    output.resize(written);
    return output;
}

} // namespace

std::string Crypto::Encrypt(const std::string& ishText, const std::string& pass, const std::string& sol,
                            const std::string& cryptographicAlgorithm, int passIter,
                            const std::string& initVec, int keySize) {
    // Empty text stays empty before the other parameters are even looked at. Decrypt does the
    // same, so an empty string survives the round trip.
    if (ishText.empty()) {
        return {};
    }
    const CipherKey key = MakeCipherKey(pass, sol, cryptographicAlgorithm, passIter, initVec, keySize);
    return Base64Encode(Transform(key, MBEDTLS_ENCRYPT, BytesOf(ishText), ishText.size()));
}

std::string Crypto::Decrypt(const std::string& ciphText, const std::string& pass, const std::string& sol,
                            const std::string& cryptographicAlgorithm, int passIter,
                            const std::string& initVec, int keySize) {
    if (ciphText.empty()) {
        return {};
    }
    const CipherKey key = MakeCipherKey(pass, sol, cryptographicAlgorithm, passIter, initVec, keySize);
    const Bytes sealed = Base64Decode(ciphText);
    const Bytes plain = Transform(key, MBEDTLS_DECRYPT, sealed.data(), sealed.size());
    // Building from the range keeps zero bytes that a C string would stop at.
    return std::string(plain.begin(), plain.end());
}

std::vector<unsigned char> Crypto::DeriveKey(const std::string& pass, const std::string& sol,
                                             const std::string& cryptographicAlgorithm, int passIter,
                                             std::size_t length) {
    if (cryptographicAlgorithm != "SHA1") {
        throw CryptoError("unknown hash algorithm \"" + cryptographicAlgorithm +
                          "\" (only SHA1 is supported)");
    }
    // Rounds up: 32 bytes are one full digest and 12 left over, so 2 blocks.
    const std::size_t blocks = length / sha1Size + (length % sha1Size != 0 ? 1 : 0);
    if (blocks > maxKeyBlocks) {
        throw CryptoError("a key of " + std::to_string(length) + " bytes needs more than " +
                          std::to_string(maxKeyBlocks) + " derived blocks");
    }
    Bytes base = Sha1(pass + sol);
    // Written as i + 1 < passIter so a hostile iteration count cannot overflow.
    for (int i = 1; i + 1 < passIter; ++i) {
        base = Sha1({}, base);
    }
    // This hash counts as the last iteration: with passIter 3, line one hashes the text, the loop
    // runs once, and this is the third. Counts of 2 or less skip the loop and still hash twice.
    Bytes stream = Sha1({}, base);
    // Later blocks hash the counter's decimal text in front of the same base. A 32-byte key takes
    // 20 bytes from the first block and 12 from the one made with "1".
    for (std::size_t k = 1; stream.size() < length; ++k) {
        const Bytes block = Sha1(std::to_string(k), base);
        stream.insert(stream.end(), block.begin(), block.end());
    }
    stream.resize(length);
    return stream;
}

} // namespace Common
