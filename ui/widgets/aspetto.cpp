#include "ui/widgets/aspetto.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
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

bool ImpostaLinguaToolkit(bool inglese) {
    static std::unique_ptr<QTranslator> traduzione;
    if (traduzione) {
        QCoreApplication::removeTranslator(traduzione.get());
        traduzione.reset();
    }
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
