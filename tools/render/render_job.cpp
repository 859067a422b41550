#include "tools/render/render_job.h"

#include <QBuffer>
#include <QImageWriter>
#include <unistd.h>

#include "gauge/drawing/bitmap_slot.h"
#include "gauge/drawing/draw_hook_gauge.h"
#include "gauge/drawing/intro_frame.h"
#include "gauge/host/gauge_words.h"
#include "platform/drawing/bitmap.h"
#include "platform/files/replace_file.h"

namespace {

RenderOutcome Failure(std::string message) { return RenderOutcome{1, std::move(message)}; }

bool DrawGauge(const RenderRequest& request, BitmapSlot& slot) {
    const int w = request.width;
    const int h = request.height;
    if (!CreateSurface(slot, w, h)) return false;
    auto graphics = OpenSurfaceGraphics(slot);
    if (!graphics) return false;
    HookGaugeData data;
    data.minValue = request.model.minValue;
    data.maxValue = request.model.maxValue;
    data.value = request.value;
    data.unit = QString::fromStdString(request.model.unit);
    data.caption = QString::fromStdString(request.model.caption);
    data.limits = request.limits;
    data.state = request.state;
    data.staleSeconds = request.ageSeconds;
    data.lostReason = request.reason;
    data.hasValue = request.hasValue;
    if (request.theme) {
        const GaugeThemeColors colors = ThemeColors(*request.theme);
        data.backgroundColor = colors.background;
        data.textColor = colors.text;
    }
    if (request.englishWords) data.words = liftview::EnglishReadingWords();
    data.zone = request.hasValue ? ZoneOf(request.limits, request.value) : ReadingZone::Normal;
    DrawHookGauge(platform::Rect{0, 0, w, h}, platform::RectF(0, 0, float(w), float(h)), *graphics,
                  data);
    return true;
}

// The background a gauge window gives its intro: the system's button face.
bool DrawIntro(const RenderRequest& request, BitmapSlot& slot) {
    DrawIntroFrame(slot, HookGaugeData().backgroundColor, request.width, request.height,
                   request.digit);
    return slot.HasImage();
}

bool Encode(const QImage& image, const std::string& format, QByteArray* bytes) {
    QBuffer buffer(bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QByteArray::fromStdString(format));
    return writer.write(image);
}

}  // namespace

RenderOutcome RunRenderJob(const RenderRequest& request) {
    BitmapSlot slot;
    const bool drawn = request.kind == RenderRequest::Kind::Gauge ? DrawGauge(request, slot)
                                                                  : DrawIntro(request, slot);
    if (!drawn || !slot.image() || !slot.image()->IsValid())
        return Failure("not enough memory for a frame of " + std::to_string(request.width) + "x" +
                       std::to_string(request.height) + " pixels");

    QByteArray bytes;
    if (!Encode(slot.image()->Image(), request.target.format, &bytes))
        return Failure("cannot encode the frame as " + request.target.format);

    const std::span<const char> data(bytes.constData(), std::size_t(bytes.size()));
    if (request.target.ToStdout()) {
        const platform::FileWriteResult written = platform::WriteAll(STDOUT_FILENO, data);
        if (!written.ok) return Failure("cannot write to standard output: " + written.error);
        return {};
    }
    const platform::FileWriteResult written = platform::ReplaceFile(request.target.path, data);
    if (!written.ok)
        return Failure("cannot write '" + request.target.path + "': " + written.error +
                       "; nothing was changed there");
    return {};
}
