/*
 * Reads PEM certificates one by one until a read fails, then judges the file by OpenSSL's last
 * error and the count.
 */
#include "platform/network/certificate_file.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {

std::optional<std::string> CertificateFileProblem(const std::string& path) {
    const std::unique_ptr<BIO, decltype(&BIO_free)> file(BIO_new_file(path.c_str(), "r"),
                                                         &BIO_free);
    if (!file) {
        ERR_clear_error();
        return "cannot read the CA file " + path + ": " + std::strerror(errno ? errno : ENOENT);
    }
    int certificates = 0;
    for (;;) {
        X509* certificate = PEM_read_bio_X509(file.get(), nullptr, nullptr, nullptr);
        if (!certificate) break;
        X509_free(certificate);
        ++certificates;
    }
    // The loop ends at the end of the file (no start line found) or at a broken block.
    const unsigned long error = ERR_peek_last_error();
    // The error queue belongs to the thread; a leftover end-of-file error could mislead later
    // OpenSSL calls.
    ERR_clear_error();
    const bool endOfFile =
        ERR_GET_LIB(error) == ERR_LIB_PEM && ERR_GET_REASON(error) == PEM_R_NO_START_LINE;
    // Tested before the count: two good certificates followed by a damaged third are still
    // refused.
    if (error != 0 && !endOfFile)
        return "the CA file " + path + " holds a broken certificate";
    // A file holding just a key ends here: other PEM blocks are skipped, so the count stays 0.
    if (certificates == 0)
        return "the CA file " + path + " holds no PEM certificate (-----BEGIN CERTIFICATE-----)";
    return std::nullopt;
}

}  // namespace platform
