// Whether a file holds CA certificates (PEM) that TLS could verify a broker against: checked
// at start, so that a key file or a typo named as the CA file is an error there and then,
// not a connection that fails for ever.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Why `path` is no file of PEM certificates (cannot be read, holds none, holds a broken
// one); nothing when it holds at least one certificate and nothing broken.
std::optional<std::string> CertificateFileProblem(const std::string& path);

}  // namespace platform
