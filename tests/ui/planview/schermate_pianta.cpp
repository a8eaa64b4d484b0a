// Pictures of the plan view on the example job, for a person to look at:
// the plan fitted on a black and on a light background with every number
// on, a pile cap close up, a hover highlight, a box being drawn, a
// selection, the level dialog and an exported JPEG. Writes PNG files into
// the folder given as the first argument.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QTimer>
#include <cstdio>

#include "core/model.h"
#include "core/settings.h"
#include "tests/ui/planview/lavoro_esempio.h"
#include "ui/planview/collega.h"
#include "ui/planview/esporta.h"
#include "ui/planview/finestra_prova.h"
#include "ui/planview/frm_quota.h"
#include "ui/planview/mouse.h"
#include "ui/planview/pianta.h"
#include "ui/planview/quote.h"
#include "ui/planview/stato.h"
#include "ui/planview/vista.h"

using namespace vantora;
using namespace vantora::pianta;

namespace {

QString cartella;

void Salva(SuperficieQt& s, const char* nome) {
    const QString p = cartella + "/" + nome;
    s.Composta().save(p);
    std::printf("%s\n", qPrintable(p));
}

void Sfondo(bool nero) {
    Imp.ColoreSfondo = nero ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
    Imp.SfondoChiaro = nero ? 0 : 1;
    if (nero) {
        Imp.ColoreElementi = Rgb(255, 255, 255);
        Imp.ColoreNodi = Rgb(0, 255, 255);
        Imp.ColoreTesti = Rgb(255, 255, 0);
        Imp.ColoreTrattiRigidi = Rgb(255, 0, 255);
        Imp.ColoreGruppiPali = Rgb(0, 0, 255);
    } else {
        Imp.ColoreElementi = Rgb(0, 0, 0);
        Imp.ColoreNodi = Rgb(0, 128, 128);
        Imp.ColoreTesti = Rgb(128, 0, 0);
        Imp.ColoreTrattiRigidi = Rgb(128, 0, 128);
        Imp.ColoreGruppiPali = Rgb(0, 0, 128);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    cartella = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(cartella);
    const std::string errore = test::CaricaEsempio();
    if (!errore.empty()) {
        std::fprintf(stderr, "%s\n", errore.c_str());
        return 1;
    }
    const Impostazioni lette = Imp;
    FinestraPianta f;
    f.resize(1000, 700);
    f.show();
    app.processEvents();
    SuperficieQt& s = f.Picture1->Superficie_();
    Imp.FlagNumerazione = {0, 1, 1, 1, 1, 0};

    std::printf("settings: background %ld elements %ld texts %ld nodes %ld\n", static_cast<long>(lette.ColoreSfondo),
                static_cast<long>(lette.ColoreElementi), static_cast<long>(lette.ColoreTesti),
                static_cast<long>(lette.ColoreNodi));
    Imp = lette;
    Imp.FlagNumerazione = {0, 1, 1, 1, 1, 0};
    s.ImpostaColoreSfondo(Imp.ColoreSfondo);
    VistaEstesa();
    Salva(s, "plan_settings.png");

    for (bool nero : {true, false}) {
        Sfondo(nero);
        s.ImpostaColoreSfondo(Imp.ColoreSfondo);
        VistaEstesa();
        Salva(s, nero ? "plan_black.png" : "plan_light.png");
    }

    // Close up on the first pile cap.
    Sfondo(true);
    s.ImpostaColoreSfondo(Imp.ColoreSfondo);
    for (Long i = 1; i <= Mod.NumElementi; ++i) {
        const Elemento& el = Mod.Elementi[i];
        if (el.Genere() != "PLP") continue;
        const Single r = std::max<Single>(el.InterasseX, el.InterasseY) * 1.3f + el.DistanzaBordo + 50;
        Vista().FinestraVista = {el.X1 - r * 10 / 7, el.X1 + r * 10 / 7, el.Y1 - r, el.Y1 + r};
        Vista().ScalaFinestra = ScalaVista(Vista().FinestraVista);
        DisegnaPianta();
        Salva(s, "cap_zoom.png");
        break;
    }

    // Hover, box, selection.
    VistaEstesa();
    StatoFinestra().ModoMouse = kSelezionaElemento;
    for (Long i = 1; i <= Mod.NumElementi; ++i) {
        const Elemento& el = Mod.Elementi[i];
        if (el.Genere() != "TRV") continue;
        Picture1MouseMove(0, 0, XVideo((el.Ingombro[0] + el.Ingombro[2]) / 2), YVideo((el.Ingombro[1] + el.Ingombro[3]) / 2));
        break;
    }
    Salva(s, "hover.png");
    StatoFinestra().ModoMouse = kBoxPrimoAngolo;
    Picture1MouseDown(1, 0, 200, 150);
    Picture1MouseMove(0, 0, 600, 450);
    Salva(s, "box.png");
    Picture1MouseDown(1, 0, 600, 450);
    Salva(s, "selection.png");

    // The level dialog over the window.
    {
        FrmQuota q(&f);
        q.show();
        app.processEvents();
        const QString p = cartella + "/quota.png";
        q.grab().save(p);
        std::printf("%s (%d entries)\n", qPrintable(p), q.List1->count());
    }

    // An exported JPEG.
    ContaImmagini() = 0;
    Imp.FormatoImmagine = 1;
    ComandoEsportaImmagine(&f, [](const RichiestaSalvataggio& r) { return (cartella + "/" + QString::fromStdString(r.nome)).toStdString(); });
    std::printf("%s/Imm_001.jpg\n", qPrintable(cartella));
    return 0;
}
