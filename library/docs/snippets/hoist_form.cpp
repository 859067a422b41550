#include <QWidget>

#include "snippets.h"

//! [uic]
#include <liftview/gauge.h>

#include "ui_hoist_form.h"

liftview::Gauge* SetUpHoistForm(QWidget* form) {
    Ui::HoistForm ui;
    ui.setupUi(form);
    return ui.gauge;
}
//! [uic]

//! [loader]
#include <QFile>
#include <QUiLoader>

QWidget* LoadHoistForm(QWidget* parent) {
    QUiLoader loader;  // makes the gauge through its Designer plugin, as Designer does
    QFile file(QStringLiteral(":/forms/hoist_form.ui"));
    if (!file.open(QFile::ReadOnly)) return nullptr;
    return loader.load(&file, parent);
}
//! [loader]
