// The reference's examples (library/docs/snippets) built and run: the gauge beside its slider
// follows the slider, and the Designer form, built by uic and read by QUiLoader, gives a gauge
// with every property the form file sets.
#include <gtest/gtest.h>
#include <liftview/gauge.h>

#include <QApplication>
#include <QFile>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QSlider>
#include <QXmlStreamReader>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "library/docs/snippets/snippets.h"

namespace {

TEST(ReferenceSnippets, TheWidgetExampleFollowsItsSlider) {
    QWidget window;
    AddHookGauge(&window);
    auto* gauge = window.findChild<liftview::Gauge*>();
    auto* slider = window.findChild<QSlider*>();
    ASSERT_TRUE(gauge && slider);
    EXPECT_EQ(gauge->maximum(), 40.0);
    EXPECT_EQ(gauge->unit(), QStringLiteral("m"));
    EXPECT_EQ(gauge->upperWarning(), 32.0);
    EXPECT_EQ(gauge->upperLimit(), 36.0);
    EXPECT_TRUE(std::isnan(gauge->lowerLimit()));

    window.resize(240, 360);
    window.show();
    QSignalSpy reached(gauge, &liftview::Gauge::targetReached);
    slider->setValue(37);
    EXPECT_EQ(gauge->target(), 37.0);
    ASSERT_TRUE(reached.wait(5000));
    EXPECT_EQ(reached.takeFirst().at(0).toDouble(), 37.0);
    EXPECT_EQ(gauge->zone(), liftview::Limit);
}

// Each <property> of the gauge in the form file, by name: its value as the form writes it.
std::vector<std::pair<QByteArray, QString>> FormProperties() {
    QFile file(QStringLiteral(":/forms/hoist_form.ui"));
    EXPECT_TRUE(file.open(QFile::ReadOnly));
    QXmlStreamReader xml(&file);
    std::vector<std::pair<QByteArray, QString>> properties;
    bool inGauge = false;
    QByteArray name;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("widget")) inGauge = false;
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("widget"))
            inGauge =
                xml.attributes().value(QLatin1String("class")) == QLatin1String("liftview::Gauge");
        else if (inGauge && xml.name() == QLatin1String("property"))
            name = xml.attributes().value(QLatin1String("name")).toLatin1();
        else if (inGauge && !name.isEmpty())
            properties.emplace_back(std::exchange(name, {}), xml.readElementText());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return properties;
}

// The property as the form would spell it: enums by their scoped key.
QString AsWritten(const liftview::Gauge& gauge, const QByteArray& name) {
    const QMetaObject& meta = *gauge.metaObject();
    const QMetaProperty property = meta.property(meta.indexOfProperty(name.constData()));
    const QVariant value = property.read(&gauge);
    if (!property.isEnumType()) return value.toString();
    const QMetaEnum type = property.enumerator();
    return QString::fromLatin1(QByteArray(type.scope()) + "::" + type.valueToKey(value.toInt()));
}

struct FormBuilder {
    const char* name;
    std::function<QWidget*(QWidget* parent)> build;
};

void PrintTo(const FormBuilder& builder, std::ostream* out) {
    *out << builder.name;
}

class ReferenceForm : public ::testing::TestWithParam<FormBuilder> {
protected:
    // QUiLoader looks for Designer plugins in each library path's designer folder.
    static void SetUpTestSuite() { QCoreApplication::addLibraryPath(LIFTVIEW_PLUGIN_DIR); }
};

TEST_P(ReferenceForm, HasTheGaugeWithEveryPropertyTheFormSets) {
    QWidget parent;
    QWidget* form = GetParam().build(&parent);
    ASSERT_NE(form, nullptr);
    auto* gauge = form->findChild<liftview::Gauge*>(QStringLiteral("gauge"));
    ASSERT_NE(gauge, nullptr) << "the form has no liftview::Gauge named gauge";
    const auto properties = FormProperties();
    ASSERT_GE(properties.size(), 5u);
    for (const auto& [name, written] : properties) {
        const QString actual = AsWritten(*gauge, name);
        bool number = false;
        const double value = written.toDouble(&number);
        EXPECT_TRUE(number ? actual.toDouble() == value : actual == written)
            << name.constData() << ": the form says " << written.toStdString() << ", the gauge "
            << actual.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(UicAndLoader, ReferenceForm,
                         ::testing::Values(FormBuilder{"uic",
                                                       [](QWidget* parent) {
                                                           auto* form = new QWidget(parent);
                                                           SetUpHoistForm(form);
                                                           return form;
                                                       }},
                                           FormBuilder{"QUiLoader", LoadHoistForm}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
