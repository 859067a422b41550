#include "app/station/station_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "app/station/station_sources.h"
#include "app/station/station_theme.h"

namespace app {
namespace {

// A gauge's natural size, as the demo dialog shows it, for a window that is not full screen.
constexpr QSize kGaugeSize(292, 390);

QColor DesktopWindowColour() { return QGuiApplication::palette().color(QPalette::Window); }

}  // namespace

StationWindow::StationWindow(const Settings& settings, std::vector<HoistRun> hoists)
    : settings_(settings) {
    setWindowTitle(settings_.title);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    column->addLayout(row, 1);
    for (HoistRun& run : hoists) {
        auto view = std::make_unique<HoistView>(std::move(run), this);
        connect(view.get(), &HoistView::InputEnded, this, &StationWindow::EndRequested);
        row->addWidget(view.get(), 1);
        hoists_.push_back(std::move(view));
    }
    std::vector<const NetworkInput*> inputs;
    std::vector<ReadingFeed*> feeds;
    for (const auto& hoist : hoists_) {
        inputs.push_back(hoist->Network());
        feeds.push_back(hoist->NetworkFeed());
    }
    sources_ = MakeStationSources(inputs, feeds);
    auto* buttons = new QHBoxLayout();
    // A cab's panel may have no keyboard: every key has its button, in the words of the
    // dialog's.
    const bool alarms = std::any_of(hoists_.begin(), hoists_.end(),
                                    [](const auto& hoist) { return hoist->Alarms() != nullptr; });
    if (alarms) {
        auto* acknowledge = new QPushButton(QStringLiteral("确认 (F2)"), this);
        auto* silence = new QPushButton(QStringLiteral("消音 (F3)"), this);
        for (QPushButton* button : {acknowledge, silence}) {
            button->setFocusPolicy(Qt::NoFocus);
            buttons->addWidget(button);
        }
        connect(acknowledge, &QPushButton::clicked, this, [this] {
            for (auto& hoist : hoists_)
                if (AlarmPanel* panel = hoist->Alarms()) panel->Acknowledge();
        });
        connect(silence, &QPushButton::clicked, this, [this] {
            for (auto& hoist : hoists_)
                if (AlarmPanel* panel = hoist->Alarms()) panel->Silence();
        });
    }
    buttons->addStretch(1);
    themeButton_ = new QPushButton(this);
    themeButton_->setFocusPolicy(Qt::NoFocus);
    connect(themeButton_, &QPushButton::clicked, this, &StationWindow::SwitchTheme);
    buttons->addWidget(themeButton_);
    column->addLayout(buttons);

    ApplyTheme(ResolvedTheme(settings_.theme, DesktopWindowColour()));
    if (settings_.fullscreen) {
        setWindowFlag(Qt::FramelessWindowHint, true);
        // Every movement anywhere in the window shows the pointer again.
        qApp->installEventFilter(this);
        setMouseTracking(true);
    }
}

StationWindow::~StationWindow() {
    if (settings_.fullscreen) qApp->removeEventFilter(this);
    if (pointerHidden_) QGuiApplication::restoreOverrideCursor();
    // Every hoist's source stops before any hoist goes.
    for (auto& source : sources_) source->Stop();
    sources_.clear();
    for (auto& hoist : hoists_) hoist->Stop();
}

void StationWindow::Open() {
    if (settings_.fullscreen) {
        // The screen's whole size first: a kiosk session may run no window manager to
        // carry out the full-screen state.
        if (const QScreen* panel = screen()) setGeometry(panel->geometry());
        showFullScreen();
        pointerTimer_.start(int(kPointerIdle.count()), this);
    } else {
        const int count = std::max<int>(1, int(hoists_.size()));
        resize(kGaugeSize.width() * count + 12 * (count - 1) + 12, kGaugeSize.height() + 48);
        show();
    }
    // Laid out at the shown size before the gauges take theirs.
    if (layout()) layout()->activate();
    for (auto& hoist : hoists_) hoist->Start();
    for (auto& source : sources_) source->Start();
}

void StationWindow::SwitchTheme() { ApplyTheme(SwitchedTheme(shown_)); }

void StationWindow::ApplyTheme(Theme shown) {
    shown_ = shown;
    const ThemeLook look = LookOf(shown);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, look.background);
    palette.setColor(QPalette::WindowText, look.text);
    palette.setColor(QPalette::Button, look.button);
    palette.setColor(QPalette::ButtonText, look.text);
    setPalette(palette);
    for (auto& hoist : hoists_) hoist->SetLook({look.background, look.text});
    // The button names what it turns the station into.
    themeButton_->setText(shown == Theme::Night ? QStringLiteral("日间 (F6)")
                                                : QStringLiteral("夜间 (F6)"));
}

bool StationWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        ShowPointer();
        pointerTimer_.start(int(kPointerIdle.count()), this);
    }
    return QWidget::eventFilter(watched, event);
}

void StationWindow::ShowPointer() {
    if (!pointerHidden_) return;
    pointerHidden_ = false;
    QGuiApplication::restoreOverrideCursor();
}

void StationWindow::timerEvent(QTimerEvent* event) {
    if (event->timerId() != pointerTimer_.timerId()) return QWidget::timerEvent(event);
    // One shot: nothing runs while the pointer stays hidden.
    pointerTimer_.stop();
    if (!pointerHidden_) {
        pointerHidden_ = true;
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    }
}

void StationWindow::keyPressEvent(QKeyEvent* event) {
    // Held down, the combination ends one station, never one started while it repeats.
    if (event->key() == Qt::Key_Q && !event->isAutoRepeat() &&
        event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        emit EndRequested();
        return;
    }
    if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::NoModifier) {
        SwitchTheme();
        return;
    }
    bool handled = false;
    for (auto& hoist : hoists_)
        if (AlarmPanel* alarms = hoist->Alarms()) handled = alarms->HandleKey(*event) || handled;
    if (handled) return;
    // Escape is swallowed here: the station is not a dialog to be dismissed.
    if (event->key() == Qt::Key_Escape) return;
    QWidget::keyPressEvent(event);
}

void StationWindow::closeEvent(QCloseEvent* event) {
    // The close box (or the window manager) asks; the program decides when the window goes.
    if (!ending_) {
        ending_ = true;
        emit EndRequested();
    }
    event->accept();
}

void StationWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ApplicationPaletteChange && settings_.theme == Theme::Auto)
        ApplyTheme(ResolvedTheme(Theme::Auto, DesktopWindowColour()));
    QWidget::changeEvent(event);
}

}  // namespace app
