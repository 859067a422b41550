#include "gauge_designer_plugin.h"

#include <QIcon>

#include <liftview/gauge.h>

GaugeDesignerPlugin::GaugeDesignerPlugin(QObject* parent) : QObject(parent) {}

QString GaugeDesignerPlugin::name() const { return QStringLiteral("liftview::Gauge"); }
QString GaugeDesignerPlugin::group() const { return QStringLiteral("Liftview"); }

QString GaugeDesignerPlugin::toolTip() const {
    return QStringLiteral("Crane hook-height gauge");
}

QString GaugeDesignerPlugin::whatsThis() const {
    return QStringLiteral(
        "A crane hook on three ropes that eases along a shaded bar toward its target, with "
        "the range beside the bar, the value and unit under it and a caption above it.");
}

QString GaugeDesignerPlugin::includeFile() const { return QStringLiteral("liftview/gauge.h"); }

QIcon GaugeDesignerPlugin::icon() const {
    return QIcon(QStringLiteral(":/liftview/designer/gauge.png"));
}

bool GaugeDesignerPlugin::isContainer() const { return false; }

QWidget* GaugeDesignerPlugin::createWidget(QWidget* parent) {
    return new liftview::Gauge(parent);
}

bool GaugeDesignerPlugin::isInitialized() const { return initialized_; }
void GaugeDesignerPlugin::initialize(QDesignerFormEditorInterface*) { initialized_ = true; }

QString GaugeDesignerPlugin::domXml() const {
    // A new gauge in a form: named "gauge", at the size the gauge prefers, with a range,
    // unit and caption to edit.
    return QStringLiteral(R"(<ui language="c++" displayname="Hook gauge">
 <widget class="liftview::Gauge" name="gauge">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>228</width><height>352</height></rect>
  </property>
  <property name="minimum"><double>0</double></property>
  <property name="maximum"><double>40</double></property>
  <property name="unit"><string>m</string></property>
  <property name="caption"><string>Hook</string></property>
 </widget>
 <customwidgets>
  <customwidget>
   <class>liftview::Gauge</class>
   <extends>QWidget</extends>
   <header>liftview/gauge.h</header>
  </customwidget>
 </customwidgets>
</ui>
)");
}
