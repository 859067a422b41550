#include "app/mqtt_password.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace app {

std::optional<std::string> FillMqttPassword(MqttInput& input, const char* environmentValue) {
    if (input.address.user.empty()) return std::nullopt;
    if (input.passwordFile) {
        std::ifstream file(*input.passwordFile, std::ios::binary);
        std::string line;
        if (!file || (!std::getline(file, line) && !file.eof()))
            return "cannot read the password file " + *input.passwordFile + ": " +
                   std::strerror(errno);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) return "the password file " + *input.passwordFile + " is empty";
        input.password = line;
    } else if (environmentValue) {
        input.password = std::string(environmentValue);
    }
    return std::nullopt;
}

}  // namespace app
