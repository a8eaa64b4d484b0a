#include "ui/widgets/aspetto.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QByteArray>
#include <QtGlobal>
#include <memory>

namespace vantora::widgets {

QFont CarattereInterfaccia() {
    // No style hint: the windows' fonts inherit it, and with one the toolkit
    // would take the generic sans-serif face for "Arial" before fontconfig's
    // metric substitutes (Liberation Sans, Nimbus Sans).
    QFont f(QString::fromLatin1(kFamigliaInterfaccia));
    f.setPointSizeF(kPuntiInterfaccia);
    return f;
}

void ImpostaCarattereInterfaccia() { QApplication::setFont(CarattereInterfaccia()); }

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

}  // namespace vantora::widgets
