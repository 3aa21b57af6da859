/*
 * Provides a certificate and private key for TLS on the local machine. Ensure first tests the pair
 * on disk with Usable and, if that fails, has Generate make a new key, sign a certificate with it
 * and write both files. The two are always replaced together, because a certificate is of use only
 * with the key it was made for. OpenSSL objects and files are held in smart pointers, so early
 * returns release them.
 */
#include "services/common/SelfSignedCert.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "services/common/ServiceLog.h"

namespace services {
namespace {

using PkeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using X509Ptr = std::unique_ptr<X509, decltype(&X509_free)>;
using FilePtr = std::unique_ptr<FILE, decltype(&std::fclose)>;

// Three years of 365 days: 94,608,000 seconds.
constexpr long kValiditySeconds = 3L * 365 * 24 * 3600;

// A failed open gives an empty pointer, for which the deleter is not called, so fclose never sees
// null.
FilePtr OpenFile(const std::string& path, const char* mode) {
    return FilePtr(std::fopen(path.c_str(), mode), &std::fclose);
}

X509Ptr ReadCert(const std::string& path) {
    FilePtr file = OpenFile(path, "rb");
    if (!file) {
        return X509Ptr(nullptr, &X509_free);
    }
    return X509Ptr(PEM_read_X509(file.get(), nullptr, nullptr, nullptr), &X509_free);
}

PkeyPtr ReadKey(const std::string& path) {
    FilePtr file = OpenFile(path, "rb");
    if (!file) {
        return PkeyPtr(nullptr, &EVP_PKEY_free);
    }
    return PkeyPtr(PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
}

// The certificate is passed as both issuer and subject because it signs itself. X509_add_ext
// stores a copy, so the extension made here is freed whether or not adding it worked.
bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) {
        return false;
    }
    bool added = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return added;
}

// Fills in the certificate and signs it last, since the signature covers all the fields set before
// it. The public key must also be set before the extensions: the subject key identifier is a hash
// of it. Returns null if an extension or the signature fails.
X509Ptr MakeCert(EVP_PKEY* key) {
    X509Ptr cert(X509_new(), &X509_free);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // Clearing the top bit keeps the serial within 16 bytes when encoded; with it set, a zero byte
    // would be put in front to keep the number positive.
    serial[0] &= 0x7f;
    BIGNUM* serialBn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(serialBn, X509_get_serialNumber(cert.get()));
    BN_free(serialBn);
    // Versions count from 0, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    // Starting an hour in the past lets a client whose clock runs slightly behind accept the
    // certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValiditySeconds);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("casino-services local"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    // It is its own trust anchor: clients are given this file as their CA.
    bool ok = AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") &&
              AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") &&
              AddExtension(cert.get(), NID_ext_key_usage, "serverAuth") &&
              AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
              AddExtension(cert.get(), NID_subject_key_identifier, "hash") &&
              X509_sign(cert.get(), key, EVP_sha256()) > 0;
    if (!ok) {
        return X509Ptr(nullptr, &X509_free);
    }
    return cert;
}

bool WriteKey(const std::string& path, EVP_PKEY* key) {
    // The private key is readable by its owner only, from the moment the file exists.
    std::filesystem::remove(path);
    // With this mask fopen's usual 0666 becomes 0600. An existing file would keep its old mode,
    // hence the removal above. The mask belongs to the whole process, so it is put back right
    // after the open.
    mode_t old = umask(077);
    FilePtr file = OpenFile(path, "wb");
    umask(old);
    // No cipher is given, so the key is stored unencrypted and ReadKey can load it without a
    // passphrase.
    return file && PEM_write_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
}

bool WriteCert(const std::string& path, X509* cert) {
    FilePtr file = OpenFile(path, "wb");
    return file && PEM_write_X509(file.get(), cert) == 1;
}

}  // namespace

std::optional<CertKeyFiles> SelfSignedCert::Ensure(const std::string& dataDir) {
    std::filesystem::path dir(dataDir);
    CertKeyFiles files{(dir / "tls-cert.pem").string(), (dir / "tls-key.pem").string()};
    if (Usable(files.certFile, files.keyFile)) {
        return files;
    }
    if (!Generate(files.certFile, files.keyFile)) {
        SLog::Error("cannot generate a TLS certificate in " + dataDir);
        return std::nullopt;
    }
    SLog::Info("generated a self-signed TLS certificate: " + files.certFile);
    return files;
}

bool SelfSignedCert::Usable(const std::string& certFile, const std::string& keyFile) {
    X509Ptr cert = ReadCert(certFile);
    PkeyPtr key = ReadKey(keyFile);
    if (!cert || !key) {
        return false;
    }
    // Catches a pair whose halves come from different runs, such as a new key beside an old
    // certificate.
    if (X509_check_private_key(cert.get(), key.get()) != 1) {
        return false;
    }
    // Regenerate a day before expiry rather than serve a certificate that fails mid-run.
    time_t soon = time(nullptr) + 24 * 3600;
    // X509_cmp_time returns 0 for a time it cannot parse, so "> 0" turns that down as well.
    return X509_cmp_time(X509_get0_notAfter(cert.get()), &soon) > 0;
}

bool SelfSignedCert::Generate(const std::string& certFile, const std::string& keyFile) {
    PkeyPtr key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    if (!key) {
        return false;
    }
    X509Ptr cert = MakeCert(key.get());
    // The key is written before the certificate. If the second write never happens, the old
    // certificate no longer matches the key and the next Ensure makes a new pair.
    return cert && WriteKey(keyFile, key.get()) && WriteCert(certFile, cert.get());
}

}  // namespace services
