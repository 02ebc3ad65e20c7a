#include "common/Crypto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Common::Crypto;
using Common::CryptoError;

const std::string pass = "Sw0rdF1sh";
const std::string salt = "ArenaSalt#013";
const std::string initVec = "WaveCounterIV016";
const std::string sha1 = "SHA1";
constexpr int iterations = 2;
constexpr int keySize = 256;

std::string Encrypt(const std::string& text) {
    return Crypto::Encrypt(text, pass, salt, sha1, iterations, initVec, keySize);
}

std::string Decrypt(const std::string& text, const std::string& key = pass) {
    return Crypto::Decrypt(text, key, salt, sha1, iterations, initVec, keySize);
}

std::string Hex(const std::vector<unsigned char>& bytes) {
    std::string hex;
    for (const unsigned char byte : bytes) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return hex;
}

// Produced outside the game with the OpenSSL 3.0 command line:
//   P='Sw0rdF1sh'; S='ArenaSalt#013'
//   B=$(printf '%s' "$P$S" | openssl dgst -sha1 -binary | xxd -p)
//   K0=$(printf '%s' "$B" | xxd -r -p | openssl dgst -sha1 -binary | xxd -p)
//   K1=$({ printf 1; printf '%s' "$B" | xxd -r -p; } | openssl dgst -sha1 -binary | xxd -p)
//   KEY=$(printf '%s%s' "$K0" "$K1" | cut -c1-64)
//   printf '%s' "$SAMPLE" | openssl enc -aes-256-cbc -K $KEY -iv $(printf WaveCounterIV016 | xxd -p) -base64
//   -A
const std::string sample = R"({"player":"Игрок","wave":7,"note":"Ragdoll — бой!"})";
const std::string sampleCipher =
    "MtU5ohVAz8KNUaG5jmHjaiyHvQuhWt1h7OVql+cTvm12sD0OmtQ3lm6slmSWexOpqCVbvyGHGI23tcsAI2ulVg==";

TEST(CryptoTest, MatchesOpenSslOutput) {
    EXPECT_EQ(Encrypt(sample), sampleCipher);
    EXPECT_EQ(Decrypt(sampleCipher), sample);
}

struct KeyCase {
    int passIter;
    std::size_t offset;
    std::size_t length;
    std::string hex;
};

// Block 0 at c = 2 is PBKDF1-SHA1 (the K0 above); the rest came from an independent python3 hashlib script.
const KeyCase keyCases[] = {
    {2, 0, 20, "48c02484d74374b9b324fe5c1154e064936d20fe"},
    {2, 0, 32, "48c02484d74374b9b324fe5c1154e064936d20fee75de3a89141aacf04a6d521"},
    {7, 0, 32, "ff5c55cef6225308e2bc2be191088565c65f87ab6ca41dfc11dc91ceea5623d4"},
    {1, 0, 20, "48c02484d74374b9b324fe5c1154e064936d20fe"},
    {2, 200, 20, "85cd6a0cdad76413a4df05ee7af5c9a61371ca96"},
    {2, 19980, 20, "d0eafc7973b0430bfbe2a09e27cb43cf0e4748b8"},
};

TEST(CryptoTest, DerivesKeyStreamBlocks) {
    for (const KeyCase& row : keyCases) {
        const auto stream = Crypto::DeriveKey(pass, salt, sha1, row.passIter, row.offset + row.length);
        ASSERT_EQ(stream.size(), row.offset + row.length);
        const std::vector<unsigned char> slice(stream.begin() + static_cast<std::ptrdiff_t>(row.offset),
                                               stream.end());
        EXPECT_EQ(Hex(slice), row.hex) << "c=" << row.passIter << " offset=" << row.offset;
    }
}

TEST(CryptoTest, KeyStreamStopsAtBlock999) {
    EXPECT_NO_THROW(Crypto::DeriveKey(pass, salt, sha1, iterations, 20000));
    EXPECT_THROW(Crypto::DeriveKey(pass, salt, sha1, iterations, 20001), CryptoError);
}

std::string JsonOfAboutOneKiB() {
    std::string json = R"({"slots":[)";
    for (int i = 0; json.size() < 1000; ++i) {
        json += R"({"id":)" + std::to_string(i) + R"(,"name":"Боец )" + std::to_string(i) + R"("},)";
    }
    json.back() = ']';
    return json + "}";
}

TEST(CryptoTest, DecryptReversesEncrypt) {
    const std::string texts[] = {
        "plain ASCII save data", "Кириллица: сохранение игрока", "exactly16bytes!!",  "fifteen bytes!!",
        "seventeen bytes!!",     std::string("nul\0inside", 10), JsonOfAboutOneKiB(),
    };
    for (const std::string& text : texts) {
        const std::string sealed = Encrypt(text);
        // PKCS#7 always adds padding, so a whole block of it follows a text of whole blocks.
        const std::size_t cipherBytes = (text.size() / 16 + 1) * 16;
        EXPECT_EQ(sealed.size(), (cipherBytes + 2) / 3 * 4) << text;
        EXPECT_EQ(sealed.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(Decrypt(sealed), text);
    }
}

TEST(CryptoTest, EmptyTextStaysEmpty) {
    EXPECT_EQ(Encrypt(""), "");
    EXPECT_EQ(Decrypt(""), "");
}

TEST(CryptoTest, HostileCiphertextThrows) {
    std::string tampered = sampleCipher;
    // Byte 47 of the ciphertext is the last byte of block 2; it flips the final padding byte when deciphered.
    tampered[63] = tampered[63] == 'A' ? 'B' : 'A';
    const std::string inputs[] = {
        "this is not base64!",
        "QUJD$$==",
        "====",
        "    ",
        std::string("MtU5\0ohVA", 9),
        "QUJDREVGR0hJSktMTU5PUFE=", // 17 bytes: not a whole number of blocks
        sampleCipher.substr(0, 64), // a block cut off the end
        tampered,
    };
    for (const std::string& input : inputs) {
        EXPECT_THROW(Decrypt(input), CryptoError) << input;
    }
    EXPECT_THROW(Decrypt(sampleCipher, "Sw0rdF1sX"), CryptoError);
}

TEST(CryptoTest, BadSettingsThrow) {
    struct Settings {
        std::string algorithm;
        std::string iv;
        int bits;
    };
    const Settings cases[] = {
        {"SHA256", initVec, keySize},   {"sha1", initVec, keySize}, {sha1, "short IV", keySize},
        {sha1, initVec + "!", keySize}, {sha1, initVec, 100},       {sha1, initVec, -256},
    };
    for (const Settings& row : cases) {
        EXPECT_THROW(Crypto::Encrypt(sample, pass, salt, row.algorithm, iterations, row.iv, row.bits),
                     CryptoError);
        EXPECT_THROW(Crypto::Decrypt(sampleCipher, pass, salt, row.algorithm, iterations, row.iv, row.bits),
                     CryptoError);
    }
}

} // namespace
