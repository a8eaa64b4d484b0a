/*
 * Brings the main window's side panels into chosen states without a user and hands the window to
 * the callback for each picture. The scenes for each kind of element set the mouse tool and panel
 * state directly, lay the window out again and then fill the panel for that element. The scenes
 * about a deleted stratigraphy run real commands through Esegui, with the editor's service
 * callback swapped for a lambda that deletes at once. They work on the live job, so Mod is copied
 * whole beforehand and assigned back afterwards.
 */
#include "ui/screenshots/schermate_pannelli.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/services.h"
#include "present/window/comandi.h"
#include "present/window/esegui.h"
#include "soils/stratigraphy_editor.h"
#include "present/window/altre_finestre.h"
#include "ui/main/frm_main.h"
#include "present/panels/pannello_proprieta.h"
#include "present/window/stato_finestra.h"
#include "ui/widgets/ribbon.h"

namespace vantora::ui {
namespace {

// Waits while still handling events, so that repaints and timers run before a picture. The timer
// itself is one of those events: it turns inactive only when processEvents delivers its timeout.
void Aspetta(int millisecondi) {
    QTimer t;
    t.setSingleShot(true);
    t.start(millisecondi);
    while (t.isActive()) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The scenes set the mouse tool directly: the ribbon shows its check marks
// now rather than at its next idle refresh, which may come after the picture.
void AggiornaRibbon(FrmMain* f) {
    // Does nothing when the window has no ribbon.
    if (f->CommandBars() != nullptr) f->CommandBars()->Aggiorna();
}

// The first element whose type code starts with the prefix; 0 when none.
Long Primo(const std::string& prefisso) {
    // Elements count from 1, and the loop stops at the smaller of the job's count and the array's
    // limit. Searching backwards from position 0 can match only at the start: PAL is found in a
    // code such as PAL1 but not in XPAL.
    for (Long i = 1; i <= Mod.NumElementi && i <= Mod.Elementi.limite(); ++i)
        if (Mod.Elementi[i].Tipo.str().rfind(prefisso, 0) == 0) return i;
    return 0;
}

// Fills the property panel for element el, which must be a valid index, as it is used unchecked.
// ElementoCorrente is set first because the calls after it are not given the element.
void Acquisisci(Long el) {
    Mod.ElementoCorrente = el;
    Altre().LeggiProp();
    Altre().DatiInfo();
    Altre().PannelloPropriet();
    Altre().GraficoStratigrafia(Mod.Elementi[el].Tipo.str());
}

// The counterpart for the information panel: the element goes through ElementoInformazioni, and
// ElementoCorrente is left as it was.
void Informazioni(Long el) {
    StatoFinestra().ElementoInformazioni = el;
    Altre().StampaINFO();
    Altre().StampaSolle();
    Altre().GraficoInformazioni();
}

}  // namespace

void SchermatePannelli(FrmMain* f, const std::function<void(QWidget*, const QString&)>& salva) {
    const Integer lingua = Mod.LinguaInglese;
    // The loop writes over both captions, as setting the language does not change buttons already
    // built; the old texts are kept to be put back.
    const QString c1 = f->Command1()->text(), c2 = f->Command2()->text();
    const std::vector<std::pair<const char*, const char*>> generi = {
        {"PLN", "plinto"}, {"TRV", "trave"}, {"PLT", "platea"}, {"PAL", "palo"}, {"PLP", "plinto-su-pali"}};
    for (const Integer inglese : {Integer{0}, Integer{1}}) {
        Mod.LinguaInglese = inglese;
        f->Command1()->setText(inglese ? QStringLiteral("Set reference") : QStringLiteral("Setta riferimento"));
        f->Command2()->setText(inglese ? QStringLiteral("Apply") : QStringLiteral("Applica"));
        // Hides the outer lingua inside the loop. The outer one holds the language flag that is
        // restored after the loop.
        const QString lingua = inglese ? QStringLiteral("en") : QStringLiteral("it");
        for (const auto& [prefisso, nome] : generi) {
            const Long el = Primo(prefisso);
            // A kind the job does not contain gets no pictures.
            if (el == 0) continue;
            // Tool 124 goes with panel 8 for the properties, and 125 with panel 7 for the
            // information. Both are set before Ridisponi and before the panel is filled.
            StatoFinestra().ModoMouse = 124;
            StatoFinestra().StatoPannello = 8;
            f->Ridisponi();
            Acquisisci(el);
            AggiornaRibbon(f);
            Aspetta(200);
            salva(f, QStringLiteral("pannello-proprieta-%1-%2").arg(QString::fromLatin1(nome), lingua));
            // The prefix is a plain char pointer, so it is made a string to compare the text and
            // not the address.
            if (std::string(prefisso) == "PLP" || std::string(prefisso) == "PAL") {
                // Micropiles with repeated injection.
                CambiaVoce(3, 3);
                CambiaVoce(5, 3);
                // Filled again so that the picture shows the choices just changed.
                Altre().PannelloPropriet();
                Altre().DatiInfo();
                Aspetta(200);
                salva(f, QStringLiteral("pannello-proprieta-%1-micropali-%2").arg(QString::fromLatin1(nome), lingua));
            }
            StatoFinestra().ModoMouse = 125;
            StatoFinestra().StatoPannello = 7;
            f->Ridisponi();
            Informazioni(el);
            AggiornaRibbon(f);
            Aspetta(200);
            salva(f, QStringLiteral("pannello-informazioni-%1-%2").arg(QString::fromLatin1(nome), lingua));
        }
    }
    Mod.LinguaInglese = lingua;
    f->Command1()->setText(c1);
    f->Command2()->setText(c2);

    // The panel of a plinth on the second stratigraphy once the editor has
    // deleted that stratigraphy: the job is put back afterwards.
    if (const Long el = Primo("PLN"); el != 0 && Mod.NumStratigrafie >= 2) {
        // Taken after the language is restored, because the flag is part of Mod and comes back
        // with this copy.
        const Modello modello = Mod;
        const auto editor = Serv().MostraEditorStratigrafieModale;
        StatoFinestra().ModoMouse = 124;
        StatoFinestra().StatoPannello = 8;
        f->Ridisponi();
        Acquisisci(el);
        CambiaVoce(1, 1);
        // Stratigraphies count from 0, so index 1 is the second, which the test for at least two
        // guarantees. The element is given its data directly, to be standing on it when it is
        // deleted.
        Mod.Elementi[el].Strat = Mod.Stratigrafie[1];
        Altre().PannelloPropriet();
        Altre().DatiInfo();
        Altre().GraficoStratigrafia(Mod.Elementi[el].Tipo.str());
        Aspetta(200);
        salva(f, QStringLiteral("pannello-proprieta-prima-di-eliminare"));
        // Takes the place of the modal editor, which would wait for a user. The Stratigrafia
        // command below then deletes index 1 and carries on as after a real editor session.
        Serv().MostraEditorStratigrafieModale = [] { (void)CancellaElementoMatrice(1); };
        Esegui(Id(Comando::Stratigrafia));
        AggiornaRibbon(f);
        Aspetta(200);
        salva(f, QStringLiteral("pannello-proprieta-stratigrafia-eliminata"));
        // The callback outlives this block, so the real editor must be back before the program is
        // used again.
        Serv().MostraEditorStratigrafieModale = editor;
        Mod = modello;
    }
    StatoFinestra().ModoMouse = 0;
    StatoFinestra().StatoPannello = 0;
    f->Ridisponi();
}

void SchermateStratigrafiaEliminata(FrmMain* f, const std::function<void(QWidget*, const QString&)>& salva) {
    Long el = 0;
    // There is no early exit, so the last element of that name wins. The two spaces before 11 are
    // part of the name compared.
    for (Long i = 1; i <= Mod.NumElementi && i <= Mod.Elementi.limite(); ++i)
        if (Mod.Elementi[i].Nome.rifilato() == "Plinto n.  11") el = i;
    // Without that plinth, or without bearing results for shallow foundations, nothing has been
    // changed yet and no picture is taken.
    if (el == 0 || Mod.FlagPortanzaSup != 1) return;
    const Modello modello = Mod;
    const auto editor = Serv().MostraEditorStratigrafieModale;
    // Copied as text and captured by value, so that the lambda still knows the name once the
    // stratigraphy is gone. It runs twice, once for each route to the editor.
    const std::string nome = Mod.Elementi[el].Strat.Nome.rifilato();
    Serv().MostraEditorStratigrafieModale = [nome] {
        for (Long p = 0; p < Mod.NumStratigrafie; ++p)
            if (Mod.Stratigrafie[p].Nome.rifilato() == nome) (void)CancellaElementoMatrice(p);
    };
    // A view of bearing results, then the editor.
    StatoFinestra().ModoMouse = 0;
    StatoFinestra().StatoPannello = 0;
    f->Ridisponi();
    Esegui(Id(Comando::PortanzaSupMassimo));
    AggiornaRibbon(f);
    Aspetta(200);
    salva(f, QStringLiteral("stratigrafia-eliminata-da-vista-prima"));
    Esegui(Id(Comando::Stratigrafia));
    AggiornaRibbon(f);
    Aspetta(200);
    salva(f, QStringLiteral("stratigrafia-eliminata-da-vista-dopo"));
    // The first route deleted the stratigraphy; the job is put back so that the second has it to
    // delete again.
    Mod = modello;

    // The property tool on plinth 11, a view of results, the editor, the
    // tool again.
    StatoFinestra().ModoMouse = 0;
    StatoFinestra().StatoPannello = 0;
    Esegui(Id(Comando::AcquisisciProprieta));
    Acquisisci(el);
    Esegui(Id(Comando::PortanzaSupMassimo));
    Esegui(Id(Comando::Stratigrafia));
    // Taking the tool up again is the step under test: its element was acquired before the
    // stratigraphy was deleted.
    Esegui(Id(Comando::AcquisisciProprieta));
    AggiornaRibbon(f);
    Aspetta(200);
    salva(f, QStringLiteral("stratigrafia-eliminata-da-proprieta-dopo"));
    Serv().MostraEditorStratigrafieModale = editor;
    // Mod goes back before the final layout, so that the window is laid out on the restored job.
    Mod = modello;
    StatoFinestra().ModoMouse = 0;
    StatoFinestra().StatoPannello = 0;
    f->Ridisponi();
    AzzeraVideo();
}

}  // namespace vantora::ui
