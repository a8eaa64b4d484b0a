// What the window tests of the example job share: its two stratigraphies,
// the six calculation-done flags, the bytes of a saved archive, and the
// stratigraphy editor shown on a stratigraphy or a box typed over as the
// user types.
#pragma once

#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/run_calculation.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "present/window/comandi.h"
#include "present/window/esegui.h"
#include "ui/editors/frm_strat.h"

namespace vantora::ui::test {

inline constexpr const char* kArgilla = "Argilla su sabbia con falda";
inline constexpr const char* kGhiaia = "Ghiaia senza falda";

// The six flags: WinklerSup, PortanzaSup, CedimentiSup, WinklerPali,
// PortanzaPali, CedimentiPali.
using Flag = std::array<Long, 6>;
inline Flag Flags() {
    return {Mod.FlagWinklerSup,  Mod.FlagPortanzaSup,  Mod.FlagCedimentiSup,
            Mod.FlagWinklerPali, Mod.FlagPortanzaPali, Mod.FlagCedimentiPali};
}

inline std::string Leggi(const std::string& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline Long PosizioneDi(const char* nome) {
    for (Long p = 0; p < Mod.NumStratigrafie; ++p)
        if (Mod.Stratigrafie[p].Nome.rifilato() == nome) return p;
    return -1;
}

// The editor shows the stratigraphy `nome`.
inline void Mostra(FrmStrat& w, const char* nome) {
    const Long p = PosizioneDi(nome);
    QVERIFY(p >= 0);
    w.Combo1()->setCurrentIndex(static_cast<int>(p));
    w.Combo1_Click();
}

// A box clicked (it takes the focus as under the pointer), its text
// selected and `testo` typed over it.
inline void Digita(QLineEdit* casella, const QString& testo) {
    QTest::mouseClick(casella, Qt::LeftButton);
    QVERIFY(casella->hasFocus());
    QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(casella, testo);
}

// The example job copied into `cartella` and started as the structural
// program starts it, the messages going to `registro`, every service wired.
inline void AvviaLavoroEsempio(const std::string& cartella, RegistroMessaggi& registro) {
    std::error_code e;
    std::filesystem::copy(std::string(VANTORA_SORGENTI) + "/data/examples", cartella + "/lavoro",
                          std::filesystem::copy_options::recursive, e);
    QVERIFY(!e);
    ImpostaMessaggi(&registro);
    CollegaTuttiServizi();
    Serv().MostraFinestraPrincipale = [] {};
    Serv().ImpostaTitoloFinestra = [](const std::string&) {};
    if (!Serv().Bordi) Serv().Bordi = [] {};
    const StatoAvvio s = Main("inter_geot" + cartella + "/lavoro/Esempio_data/geo/");
    QVERIFY(s.ok());
}

// The shallow bearing, the shallow settlements and the pile run.
inline void EseguiCalcoliEsempio() {
    for (int tipo : {1, 2, 4}) {
        const EsitoEsecuzioneCalcolo r = EseguiCalcolo(tipo);
        QVERIFY2(r.disponibile && !r.arrestato && !r.erroreTrappato, qPrintable(QString::number(tipo)));
    }
}

// The stratigraphy editor opened by its command as the program opens it
// (modal, owned by `padre`), `dentro` run once it is active; true when the
// window was gone afterwards.
inline bool EditorModale(QWidget* padre, const std::function<void(FrmStrat&)>& dentro) {
    bool chiuso = false;
    Serv().MostraEditorStratigrafieModale = [&] {
        FrmStrat w(padre);
        w.Form_Load();
        QTimer::singleShot(0, &w, [&] {
            [&] {
                w.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&w));
                dentro(w);
            }();
            chiuso = !w.isVisible();
            w.hide();
        });
        w.exec();
    };
    Esegui(Id(Comando::Stratigrafia));
    QCoreApplication::processEvents();
    return chiuso;
}

}  // namespace vantora::ui::test
