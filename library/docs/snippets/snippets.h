// The reference's examples as functions, so that a test builds and runs what the main page
// shows (mainpage.dox quotes the marked parts of the files beside this one).
#pragma once

class QWidget;
namespace liftview {
class Gauge;
}

// A gauge beside a slider that sets its target, laid out in window.
void AddHookGauge(QWidget* window);
// The form of hoist_form.ui built into form through the class uic writes; its gauge.
liftview::Gauge* SetUpHoistForm(QWidget* form);
// The same form read at run time by QUiLoader from the resource :/forms/hoist_form.ui.
QWidget* LoadHoistForm(QWidget* parent);
