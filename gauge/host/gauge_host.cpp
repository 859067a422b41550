#include "gauge/host/gauge_host.h"

#include <chrono>

#include "gauge/host/gauge_description.h"
#include "gauge/host/gauge_translations.h"
#include "gauge/host/gauge_words.h"
#include "gauge/host/readable_colors.h"
#include "gauge/model/hook_gauge_data.h"
#include "platform/drawing/graphics_startup.h"

namespace liftview {
namespace {

// The drawing layer is started once per process, by the first gauge; it needs the
// application that any presentation needs anyway, and stays up for the rest of the process.
void StartGraphicsOnce() {
    static const bool started = [] {
        platform::StartGraphics();
        return true;
    }();
    (void)started;
}

platform::ARGB Argb(const QColor& colour) {
    return colour.rgba() | 0xFF000000u;
}

}  // namespace

GaugeHost::GaugeHost()
    : ownEngine_(std::make_unique<GaugeEngine>()), engine_(*ownEngine_) {
    StartGraphicsOnce();
    // Neutral defaults: the program's caption, unit, intro and words are its own.
    engine_.SetUnit(QString());
    engine_.SetCaption(QString());
    engine_.SetWords(TranslatedReadingWords());
    settings_.SetIntroEnabled(false);
    FollowEngine();
    // A host that installs or removes a translator has the words and the description
    // follow at the next frame.
    OnLanguageChange(this, [this] {
        engine_.SetWords(TranslatedReadingWords());
        UpdateDescription();
    });
}

GaugeHost::GaugeHost(GaugeEngine& engine) : engine_(engine) {
    const HookGaugeData defaults;
    settings_.SetRange(defaults.minValue, defaults.maxValue);
    settings_.SetUnit(defaults.unit);
    settings_.SetCaption(defaults.caption);
    settings_.SetDecimals(defaults.decimals);
    FollowEngine();
}

void GaugeHost::FollowEngine() {
    connect(&engine_, &GaugeEngine::Started, this, &GaugeHost::started);
    connect(&engine_, &GaugeEngine::ValueShown, this, &GaugeHost::valueChanged);
    connect(&engine_, &GaugeEngine::TargetReached, this, &GaugeHost::targetReached);
    connect(&engine_, &GaugeEngine::ReadingChanged, this, &GaugeHost::TakeReading);
    description_ = GaugeDescription(settings_.Target(), settings_.Decimals(), settings_.Unit(),
                                    settings_.State(), settings_.Zone());
}

// The engine stops its worker before anything the worker uses goes away.
GaugeHost::~GaugeHost() = default;

QString GaugeHost::DesignedFace() {
    return QStringLiteral("Tahoma");
}

void GaugeHost::SetRange(double minimum, double maximum) {
    if (settings_.SetRange(minimum, maximum) == Setting::Changed) RangeToEngine();
}

void GaugeHost::SetMinimum(double minimum) {
    if (settings_.SetMinimum(minimum) == Setting::Changed) RangeToEngine();
}

void GaugeHost::SetMaximum(double maximum) {
    if (settings_.SetMaximum(maximum) == Setting::Changed) RangeToEngine();
}

void GaugeHost::RangeToEngine() {
    engine_.SetRange(settings_.Minimum(), settings_.DrawnMaximum());
    emit rangeChanged(settings_.Minimum(), settings_.Maximum());
}

void GaugeHost::SetTarget(double target) {
    SetMeasuredTarget(target, std::chrono::milliseconds(0));
}

void GaugeHost::SetMeasuredTarget(double target, std::optional<std::chrono::milliseconds> age) {
    const Setting setting = settings_.SetTarget(target);
    if (setting == Setting::Refused) return;
    engine_.SetMeasuredTarget(target, age);
    if (setting == Setting::Changed) emit targetChanged(target);
    // A target makes the reading live, or stale when it is old; the zone follows the
    // target, not the eased hook (normal while there is no value).
    if (settings_.TakeState(engine_.State())) emit readingStateChanged(settings_.State());
    if (settings_.TakeZone(engine_.Zone())) emit zoneChanged(settings_.Zone());
    UpdateDescription();
}

void GaugeHost::SetLost(const QString& reason) {
    engine_.SetLost(reason);
    TakeReading();
}

void GaugeHost::SetUnit(const QString& unit) {
    if (settings_.SetUnit(unit) != Setting::Changed) return;
    engine_.SetUnit(unit);
    UpdateDescription();
    emit unitChanged(unit);
}

void GaugeHost::SetCaption(const QString& caption) {
    if (settings_.SetCaption(caption) != Setting::Changed) return;
    engine_.SetCaption(caption);
    emit captionChanged(caption);
}

void GaugeHost::SetDecimals(int decimals) {
    if (settings_.SetDecimals(decimals) != Setting::Changed) return;
    engine_.SetDecimals(settings_.Decimals());
    UpdateDescription();
    emit decimalsChanged(settings_.Decimals());
}

void GaugeHost::SetIntroEnabled(bool enabled) {
    if (settings_.SetIntroEnabled(enabled) == Setting::Changed) emit introEnabledChanged(enabled);
}

void GaugeHost::SetIntroText(const QString& text) {
    if (settings_.SetIntroText(text) == Setting::Changed) emit introTextChanged(text);
}

bool GaugeHost::SetLimits(double lowerLimit, double lowerWarning, double upperWarning,
                          double upperLimit) {
    const Setting setting = settings_.SetLimits(lowerLimit, lowerWarning, upperWarning, upperLimit);
    if (setting != Setting::Changed) return setting == Setting::Unchanged;
    LimitsToEngine();
    return true;
}

void GaugeHost::SetLowerLimit(double value) { SetThreshold(0, value); }
void GaugeHost::SetLowerWarning(double value) { SetThreshold(1, value); }
void GaugeHost::SetUpperWarning(double value) { SetThreshold(2, value); }
void GaugeHost::SetUpperLimit(double value) { SetThreshold(3, value); }

void GaugeHost::SetThreshold(int index, double value) {
    if (settings_.SetThreshold(index, value) == Setting::Changed) LimitsToEngine();
}

void GaugeHost::LimitsToEngine() {
    engine_.SetLimits(settings_.Limits());
    emit limitsChanged();
    if (settings_.TakeZone(engine_.Zone())) emit zoneChanged(settings_.Zone());
    UpdateDescription();
}

void GaugeHost::SetStaleAfter(int milliseconds) {
    if (settings_.SetStaleAfter(milliseconds) != Setting::Changed) return;
    engine_.SetStaleAfter(std::chrono::milliseconds(milliseconds));
    emit staleAfterChanged(milliseconds);
}

void GaugeHost::SetReadingState(ReadingState state) {
    const Setting setting = settings_.SetReadingState(state);
    if (setting == Setting::Refused) return;
    // Taken even unchanged: Live again starts the stale time afresh.
    engine_.SetReadingState(state);
    if (setting == Setting::Unchanged) return;
    UpdateDescription();
    emit readingStateChanged(state);
}

void GaugeHost::FollowTheme(const QColor& background, const QColor& text, const QString& face,
                            const LabelStyle& style, bool disabled) {
    background_ = background;
    text_ = disabled ? text : ReadableTextColor(background, text);
    engine_.SetColors(Argb(background_), Argb(text_));
    engine_.SetFontFace(face);
    engine_.SetLabelStyle(style);
}

bool GaugeHost::Start(QSize size, double ratio) {
    if (begun_ || stopped_) return begun_;
    begun_ = true;
    IntroLook look;
    look.background = Argb(background_);
    look.textColor = look.digitColor = Argb(text_);
    look.text = settings_.IntroText();
    engine_.SetIntroLook(look);
    engine_.SetIntroEnabled(settings_.IntroEnabled());
    return engine_.Start(size, ratio);
}

void GaugeHost::Stop() {
    stopped_ = true;
    engine_.Stop();
}

void GaugeHost::TakeReading() {
    const bool stateChanged = settings_.TakeState(engine_.State());
    const bool zoneChanged = settings_.TakeZone(engine_.Zone());
    if (!stateChanged && !zoneChanged) return;
    UpdateDescription();
    if (stateChanged) emit readingStateChanged(settings_.State());
    if (zoneChanged) emit this->zoneChanged(settings_.Zone());
}

void GaugeHost::UpdateDescription() {
    const QString description =
        GaugeDescription(settings_.Target(), settings_.Decimals(), settings_.Unit(),
                         settings_.State(), settings_.Zone());
    if (description == description_) return;
    description_ = description;
    emit descriptionChanged(description_);
}

}  // namespace liftview
