// Pictures of the plan view on the example job, for a person to look at:
// the plan fitted on a black and on a light background with every number
// on, a pile cap close up, a hover highlight, a box being drawn, a
// selection, the level dialog, an exported JPEG, and a 100 x 100 mat seen
// whole under the bearing map with every number switched on. Writes PNG
// files into the folder given as the first argument.
#include <QApplication>
#include <string>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QTimer>
#include <cstdio>

#include "core/model.h"
#include "core/settings.h"
#include "tests/support/lavoro_esempio.h"
#include "ui/planview/collega.h"
#include "present/planview/esporta.h"
#include "ui/planview/finestra_prova.h"
#include "ui/planview/frm_quota.h"
#include "present/planview/mouse.h"
#include "present/planview/pianta.h"
#include "present/planview/quote.h"
#include "present/window/altre_finestre.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "present/planview/vista.h"
#include "present/results/maps/mappe.h"
#include "report/results_text/scala_colori.h"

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

    // The pile cap made a cap on three piles, every number on: the whole plan
    // and three close ups, the cap's labels each clear of its piles' numbers.
    for (Long i = 1; i <= Mod.NumElementi; ++i) {
        Elemento& el = Mod.Elementi[i];
        if (el.Genere() != "PLP") continue;
        const Elemento prima = el;
        el.Tipo = "PLP 6";
        VistaEstesa();
        DisegnaPianta();
        Salva(s, "cap3_plan.png");
        const Single r0 = el.InterasseX * 1.3f + el.DistanzaBordo + 50;
        for (const int fattore : {1, 3, 6}) {
            const Single r = r0 * static_cast<Single>(fattore);
            Vista().FinestraVista = {el.X1 - r * 10 / 7, el.X1 + r * 10 / 7, el.Y1 - r, el.Y1 + r};
            Vista().ScalaFinestra = ScalaVista(Vista().FinestraVista);
            DisegnaPianta();
            Salva(s, ("cap3_zoom_" + std::to_string(fattore) + ".png").c_str());
        }
        el = prima;
        break;
    }

    // Close up on the first plinth and the first single pile, whose nodes
    // carry the element's own number: each number once.
    for (const char* genere : {"PLN", "PAL"}) {
        for (Long i = 1; i <= Mod.NumElementi; ++i) {
            const Elemento& el = Mod.Elementi[i];
            if (el.Genere() != genere) continue;
            const Single r = 250;
            Vista().FinestraVista = {el.X1 - r * 10 / 7, el.X1 + r * 10 / 7, el.Y1 - r, el.Y1 + r};
            Vista().ScalaFinestra = ScalaVista(Vista().FinestraVista);
            DisegnaPianta();
            Salva(s, genere == std::string("PLN") ? "plinth_zoom.png" : "pile_zoom.png");
            break;
        }
    }

    // Hover, box, selection.
    VistaEstesa();
    ui::StatoFinestra().ModoMouse = kSelezionaElemento;
    for (Long i = 1; i <= Mod.NumElementi; ++i) {
        const Elemento& el = Mod.Elementi[i];
        if (el.Genere() != "TRV") continue;
        Picture1MouseMove(0, 0, XVideo((el.Ingombro[0] + el.Ingombro[2]) / 2), YVideo((el.Ingombro[1] + el.Ingombro[3]) / 2));
        break;
    }
    Salva(s, "hover.png");
    ui::StatoFinestra().ModoMouse = kBoxPrimoAngolo;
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
    ComandoEsportaImmagine([](const RichiestaSalvataggio& r) { return (cartella + "/" + QString::fromStdString(r.nome)).toStdString(); });
    std::printf("%s/Imm_001.jpg\n", qPrintable(cartella));

    // A 100 x 100 mat of 150 cm shells seen whole under the bearing map,
    // every number on: the colours and the legend must show.
    {
        constexpr int kLato = 100;
        constexpr Single kPasso = 150;
        Mod = Modello{};
        const auto nodo = [](int i, int j) { return static_cast<Long>(j * (kLato + 1) + i + 1); };
        Mod.NumNodiPlatee = (kLato + 1) * (kLato + 1);
        Mod.NodiPlatee.ridimensiona(Mod.NumNodiPlatee);
        for (int j = 0; j <= kLato; ++j)
            for (int i = 0; i <= kLato; ++i) {
                NodoPlatea& p = Mod.NodiPlatee[nodo(i, j)];
                p.Numero = nodo(i, j);
                p.X = kPasso * static_cast<Single>(i);
                p.Y = kPasso * static_cast<Single>(j);
            }
        Mod.NumElementi = kLato * kLato;
        Mod.Elementi.ridimensiona(Mod.NumElementi);
        Mod.ElencoMacroElementi.assign(1, 0);
        for (int j = 0; j < kLato; ++j)
            for (int i = 0; i < kLato; ++i) {
                const Long k = static_cast<Long>(j * kLato + i + 1);
                Elemento& e = Mod.Elementi[k];
                e.Tipo = "PLT";
                e.Numero = k;
                e.NumMacroPlatea = k;
                e.Nodi = {nodo(i, j), nodo(i + 1, j), nodo(i + 1, j + 1), nodo(i, j + 1)};
                const Single x0 = kPasso * static_cast<Single>(i), y0 = kPasso * static_cast<Single>(j);
                e.Vertici = {{{x0, y0}, {x0 + kPasso, y0}, {x0 + kPasso, y0 + kPasso}, {x0, y0 + kPasso}}};
                e.XC = e.X1 = x0 + kPasso / 2;
                e.YC = e.Y1 = y0 + kPasso / 2;
                const double dx = i - kLato / 2.0, dy = j - kLato / 2.0;
                e.RapportoPortanza = static_cast<Single>(0.2 + 0.8 * (dx * dx + dy * dy) / (kLato * kLato / 2.0));
                Mod.ElencoMacroElementi.push_back(k);
            }
        Mod.NumeroMacroElementi = Mod.NumElementi;
        MinScalaColori = 0;
        MaxScalaColori = 1;
        Imp.FlagNumerazione = {0, 1, 1, 1, 1, 0};
        ui::StatoFinestra().TipoVista = 2;
        AzioniPianta().DisegnaSovrapposizione = [](Integer tv) { DisegnaMappaRisultati(tv); };
        for (bool nero : {true, false}) {
            Sfondo(nero);
            s.ImpostaColoreSfondo(Imp.ColoreSfondo);
            VistaEstesaRisultati();
            Salva(s, nero ? "mat100_bearing_black.png" : "mat100_bearing_light.png");
        }
        // Zoomed in far enough, the numbers are back.
        Vista().FinestraVista = {0, 1000, 0, 700};
        Vista().ScalaFinestra = ScalaVista(Vista().FinestraVista);
        DisegnaPianta();
        Salva(s, "mat100_bearing_zoom.png");
        AzioniPianta() = AzioniVista{};
    }
    return 0;
}
