#include "ui/widgets/aspetto.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QByteArray>
#include <QSettings>
#include <QtGlobal>
#include <memory>

#include "core/platform/registry_store.h"

namespace vantora::widgets {

QFont CarattereInterfaccia() {
    // No style hint: the windows' fonts inherit it, and with one the toolkit
    // would take the generic sans-serif face for "Arial" before fontconfig's
    // metric substitutes (Liberation Sans, Nimbus Sans).
    QFont f(QString::fromLatin1(kFamigliaInterfaccia));
    f.setPointSizeF(kPuntiInterfaccia);
    return f;
}

namespace {

// The toolkit's own style, but a scroll bar's thumb in a mid grey over its
// light groove: the style alone draws a near-white thumb over a grey groove,
// which reads as a thumb at the other end.
class StileProgramma : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override {
        QProxyStyle::drawComplexControl(cc, o, p, w);
        if (cc != CC_ScrollBar) return;
        const auto* barra = qstyleoption_cast<const QStyleOptionSlider*>(o);
        if (barra == nullptr || barra->minimum == barra->maximum || !(barra->state & State_Enabled)) return;
        const QRect r = subControlRect(cc, o, SC_ScrollBarSlider, w).adjusted(2, 2, -2, -2);
        if (r.width() <= 0 || r.height() <= 0) return;
        const bool premuto = (barra->activeSubControls & SC_ScrollBarSlider) && (barra->state & State_Sunken);
        const bool sopra = (barra->activeSubControls & SC_ScrollBarSlider) && (barra->state & State_MouseOver);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(premuto ? QColor(0x60, 0x60, 0x60) : sopra ? QColor(0x78, 0x78, 0x78) : QColor(0x96, 0x96, 0x96));
        p->drawRoundedRect(QRectF(r), 3, 3);
        p->restore();
    }
};

}  // namespace

void ImpostaCarattereInterfaccia() {
    QApplication::setFont(CarattereInterfaccia());
    if (dynamic_cast<StileProgramma*>(QApplication::style()) == nullptr) QApplication::setStyle(new StileProgramma);
}

QString CartellaTraduzioniToolkit() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

namespace {
bool g_inglese = true;
}  // namespace

bool LinguaToolkitInglese() { return g_inglese; }

void ImpostaDateToolkit(bool inglese) {
    // The toolkit reads the regional settings once, LC_ALL before the
    // single categories: LC_ALL is spread over the categories it stood for,
    // so that only the dates change.
    const QByteArray tutto = qgetenv("LC_ALL");
    if (!tutto.isEmpty()) {
        for (const char* categoria : {"LC_CTYPE", "LC_NUMERIC", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES",
                                      "LC_MEASUREMENT", "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE",
                                      "LC_IDENTIFICATION"})
            qputenv(categoria, tutto);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", inglese ? QByteArrayLiteral("en_US.UTF-8") : QByteArrayLiteral("it_IT.UTF-8"));
}

bool ImpostaLinguaToolkit(bool inglese) {
    static std::unique_ptr<QTranslator> traduzione;
    if (traduzione) {
        QCoreApplication::removeTranslator(traduzione.get());
        traduzione.reset();
    }
    g_inglese = inglese;
    QLocale::setDefault(inglese ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale(QLocale::Italian, QLocale::Italy));
    if (inglese) return true;
    auto t = std::make_unique<QTranslator>();
    if (!t->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                 CartellaTraduzioniToolkit()))
        return false;
    QCoreApplication::installTranslator(t.get());
    traduzione = std::move(t);
    return true;
}

void ImpostazioniToolkitNellaCartella() {
    const QString cartella = QString::fromStdString(CartellaConfigurazione().string());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, cartella);
}

}  // namespace vantora::widgets
