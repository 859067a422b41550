#include "app/station/hoist_start.h"

#include <QDir>
#include <QFileInfo>

#include "app/alarms/alarm_tracker.h"
#include "app/mqtt_password.h"
#include "platform/network/certificate_file.h"

namespace app {
namespace {

SiteError At(const HoistConfig& hoist, const std::string& key, std::string message) {
    const auto place = hoist.keys.find(key);
    return {place != hoist.keys.end() ? place->second : hoist.place, key, std::move(message)};
}

}  // namespace

std::variant<HoistRun, SiteError> PrepareHoist(const HoistConfig& hoist,
                                               const char* passwordVariable,
                                               bool standardInputClosed) {
    const ProgramOptions& options = hoist.options;
    HoistRun run;
    run.model = options.model ? *options.model : DefaultGaugeModel();
    run.limits = options.limits;
    run.decimals = hoist.decimals;
    // A hoist shown in its source's own unit needs no conversion.
    if (hoist.shownUnits && LengthUnitNamed(run.model.unit) != hoist.shownUnits)
        run.shownUnits = hoist.shownUnits;
    run.exitAtEof = options.exitAtEof;
    run.staleAfter = options.staleAfter;
    run.alarms = options.alarms;
    run.network = options.network;
    run.alarmsCanRise = AlarmsCanRise(options.limits, options.input || options.network);
    run.record = options.record;
    // The program's data folder may not exist yet; a path the site named must.
    if (run.record && hoist.recordDefault)
        QDir().mkpath(QFileInfo(QString::fromStdString(run.record->path)).absolutePath());
    if (options.input) {
        if (*options.input == "-" && standardInputClosed)
            return At(hoist, "input", "cannot read standard input: it is closed");
        // A file read to its end when the program is to end there; followed otherwise.
        auto opened = platform::FollowedSource::Open(*options.input, !options.exitAtEof);
        if (!opened.source) return At(hoist, "input", opened.error);
        run.input = std::move(opened.source);
    }
    // A Sparkplug B metric comes over an MQTT connection, with the same password rules.
    MqttInput* mqtt = run.network ? std::get_if<MqttInput>(&*run.network) : nullptr;
    if (auto* sparkplug = run.network ? std::get_if<SparkplugInput>(&*run.network) : nullptr)
        mqtt = &sparkplug->mqtt;
    if (mqtt) {
        if (const auto error = FillMqttPassword(*mqtt, passwordVariable))
            return At(hoist, "password-file", *error);
        // A user the broker is to know us by, without a password: the broker would only
        // answer "not authorised", again and again.
        if (!mqtt->address.user.empty() && !mqtt->password)
            return At(hoist, "input",
                      "the user " + mqtt->address.user +
                          " needs a password: give it with password-file or the environment "
                          "variable " + kMqttPasswordVariable);
        if (mqtt->caFile)
            if (const auto problem = platform::CertificateFileProblem(*mqtt->caFile))
                return At(hoist, "cafile", *problem);
    }
    if (auto& topic = run.alarms.topic)
        if (const auto error = FillMqttPassword(topic->broker, passwordVariable))
            return At(hoist, "alarm-topic", *error);
    return run;
}

}  // namespace app
