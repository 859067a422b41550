// CLinkLabel: a static text of a dialog that behaves as a hyperlink.
//
// Its text is blue until the link was opened, purple once an open succeeded, red and
// underlined while the pointer is over it; the pointer becomes a pointing hand over it, a
// tooltip shows a text of the owner's choosing, and the label sizes itself to hug its
// text. A click opens the target through the desktop (see link_launch.h) without waiting
// for it; until that open has an outcome, further clicks on the label do nothing, and the
// second click of a double-click never opens again.
//
// Beyond the mouse, the label takes keyboard focus by Tab, draws the style's focus frame
// while focused, and opens on Enter or Space.
//
// Taking over a template control (the dialog's statics 1001 and 1002):
//
//     auto* link = new CLinkLabel;
//     platform::TakeOverControl(dialog, 1001, *link, [link] { link->AttachToWindow(); });
//     link->SetLink(url, tip);
//
// The take-over hands the label the template's geometry, text, font and style bits; a
// label built by hand gets its parent, geometry, text, font and SetStaticStyle() first.
// Then AttachToWindow() runs once. Until it is attached the label is an ordinary QLabel:
// SetLink only stores the target, and clicks do nothing.
#pragma once

#include <QBasicTimer>
#include <QCursor>
#include <QFont>
#include <QLabel>
#include <QString>

#include <optional>

#include "hyperlink/fit_to_text_geometry.h"
#include "hyperlink/link_color.h"

namespace hyperlink {
class LinkServices;
}

class CLinkLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int staticStyle READ StaticStyle WRITE SetStaticStyle)

public:
    explicit CLinkLabel(QWidget* parent = nullptr);
    ~CLinkLabel() override;

    // Stores the target. Once attached, also fits the label to its text and makes `tip`
    // the tooltip; before that the tip is dropped and the tooltip will show the target.
    void SetLink(QString url, QString tip);

    // The attach steps, run once the label has its parent, geometry, text and font: adds
    // SS_NOTIFY; takes the target from the text or the text from the target; makes the
    // plain and the underlined font from the label's font; fits the label to its text;
    // sets the pointing-hand cursor; makes the target the tooltip. A second call does
    // nothing.
    void AttachToWindow();

    // Static control style bits (SS_CENTER, SS_RIGHT, SS_NOTIFY, SS_CENTERIMAGE), kept
    // where every control keeps them (platform/window_style.h); they decide the text
    // alignment and how the label fits its text.
    int StaticStyle() const;
    void SetStaticStyle(int style);

    // Where clicks open their target and report failures; the system's by default. The
    // services must outlive the label.
    void SetServices(hyperlink::LinkServices* services);

    const QString& LinkTarget() const { return linkTarget_; }
    bool IsAttached() const { return attached_; }
    bool IsHovering() const { return hovering_; }
    bool IsVisited() const { return visited_; }
    bool IsHoverTimerActive() const { return hoverTimer_.isActive(); }
    int HoverTimerId() const { return hoverTimer_.timerId(); }
    const QFont& PlainFont() const { return plainFont_; }
    const QFont& UnderlinedFont() const { return underlinedFont_; }
    bool HasLinkCursor() const { return linkCursor_.has_value(); }
    // The colour the text is drawn in now.
    hyperlink::COLORREF TextColor() const;

    // What a click does: starts opening the target and returns. When the outcome arrives,
    // success marks the link visited and repaints; failure clears visited, beeps and
    // explains the error in a warning box. While an open is under way it does nothing.
    void OnClicked();
    bool IsLaunchPending() const { return launchPending_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void FitToText();
    void LoadHandCursor();
    void OnMouseMove();
    void OnTimer();
    // The pointer is known to be outside: hover ends (font, timer, repaint).
    void EndHover();
    void OnOpenResult(int result);
    hyperlink::LinkServices& Services() const;

    // The colours have no setters: they are the label's constants.
    const hyperlink::COLORREF normalColor_ = hyperlink::kNormalLinkColor;
    const hyperlink::COLORREF visitedColor_ = hyperlink::kVisitedLinkColor;
    const hyperlink::COLORREF hoverColor_ = hyperlink::kHoverLinkColor;
    bool hovering_ = false;
    bool visited_ = false;
    // -1: underline while hovering. Nothing sets another value; 1 would make the leave
    // check keep the current font.
    int underlineMode_ = -1;
    // FitToText resizes only while this holds; nothing clears it.
    bool fitToText_ = true;
    QString linkTarget_;
    QFont underlinedFont_;
    QFont plainFont_;
    std::optional<QCursor> linkCursor_;
    // Runs only while hovering: the pointer leaving is found by polling its position, and
    // by the leave event where the platform sends one (polling alone cannot see the
    // pointer leave on Wayland).
    QBasicTimer hoverTimer_;
    static constexpr int kHoverPollMs = 100;

    bool attached_ = false;
    // An open was started and its outcome has not arrived: clicks do nothing meanwhile.
    bool launchPending_ = false;
    // The release that ends a double-click is not a click of its own.
    bool releaseEndsDoubleClick_ = false;
    hyperlink::LinkServices* services_ = nullptr;
};
