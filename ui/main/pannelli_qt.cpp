#include "ui/main/pannelli_qt.h"

#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "core/model.h"
#include "present/editors/conferma_stratigrafie.h"
#include "present/window/altre_finestre.h"
#include "present/window/esegui.h"
#include "ui/main/frm_main.h"
#include "ui/widgets/giustifica.h"
#include "present/panels/grafico_stratigrafia.h"
#include "present/panels/pannello_proprieta.h"
#include "present/window/stato_finestra.h"
#include "present/panels/testi_elemento.h"
#include "present/settings/casella_lasciata.h"
#include "ui/widgets/griglia_proprieta.h"
#include "ui/widgets/ribbon.h"
#include "ui/widgets/rich_text.h"
#include "ui/planview/riquadro.h"

namespace vantora::ui {

using widgets::CasellaTestoRTF;
using widgets::clsRichTextJustify;
using widgets::GrigliaProprieta;
using widgets::kVoceLista;
using widgets::kVoceSpunta;
using widgets::kVoceTesto;
using widgets::VoceGriglia;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Shows a generated document the way every side-panel text is shown.
void Mostra(CasellaTestoRTF* box, const std::string& rtf) {
    if (box == nullptr) return;
    clsRichTextJustify::JUSTIFY(box, 0, 0);
    box->ImpostaRTF(rtf);
}

void Riempi(GrigliaProprieta& g) {
    g.Svuota();
    VoceGriglia categoria;
    for (const RigaGriglia& r : RigheGriglia()) {
        VoceGriglia v;
        switch (r.genere) {
            case RigaGriglia::Genere::Categoria:
                categoria = g.AggiungiCategoria(Q(r.titolo));
                continue;
            case RigaGriglia::Genere::Testo:
                v = g.AggiungiVoce(categoria, kVoceTesto, Q(r.titolo), Q(r.testo));
                break;
            case RigaGriglia::Genere::Lista:
                v = g.AggiungiVoce(categoria, kVoceLista, Q(r.titolo));
                for (const auto& [didascalia, numero] : r.voci) v.AggiungiVoceLista(Q(didascalia), numero);
                v.ImpostaNumero(r.numero);
                break;
            case RigaGriglia::Genere::Spunta:
                v = g.AggiungiVoce(categoria, kVoceSpunta, Q(r.titolo));
                v.ImpostaSpunta(r.spunta);
                break;
        }
        v.ImpostaId(r.id);
        if (!r.pulsante.empty()) v.AggiungiPulsante(Q(r.pulsante), r.idPulsante);
    }
}

// The type code of the current element, as the callers pass it.
std::string TipoCorrente() {
    return ElementoValido(Mod.ElementoCorrente) ? Mod.Elementi[Mod.ElementoCorrente].Tipo.str() : std::string();
}

// The chart and the summary after a change of depth or stratigraphy.
void Aggiorna() {
    Altre().GraficoStratigrafia(TipoCorrente());
    Altre().DatiInfo();
}

void Dopo(DopoModifica d) {
    if (d == DopoModifica::Aggiorna) Aggiorna();
    if (d == DopoModifica::Ricostruisci) Altre().PannelloPropriet();
}

}  // namespace

void CollegaPannelli(FrmMain& w) {
    auto* griglia = w.PropertyGrid1();
    auto* grafico = static_cast<pianta::RiquadroPianta*>(w.PictureGraf());
    AltreFinestre& a = Altre();
    a.LeggiProp = [] { LeggiProp(); };
    a.PannelloPropriet = [griglia] { Riempi(*griglia); };
    a.DatiInfo = [&w] {
        const std::string t = TestoDatiElemento(Mod.ElementoCorrente);
        if (!t.empty()) Mostra(w.RichTextBox1(), t);
    };
    a.StampaINFO = [&w] {
        const std::string t = TestoInformazioniElemento(StatoFinestra().ElementoInformazioni);
        if (!t.empty()) Mostra(w.RichTextBox1(), t);
    };
    a.StampaSolle = [&w] {
        const std::string t = TestoAzioniElemento(StatoFinestra().ElementoInformazioni);
        if (!t.empty()) Mostra(w.RichTextBox2(), t);
    };
    // Drawn into the persistent image from the click and grid handlers only.
    a.GraficoStratigrafia = [grafico](const std::string& tipo) {
        std::string t = tipo;
        GraficoStratigrafia(grafico->Superficie_(), t);
        grafico->Superficie_().Termina();
        grafico->update();
    };
    a.GraficoInformazioni = [grafico] {
        const Long el = StatoFinestra().ElementoInformazioni;
        if (!ElementoValido(el)) return;
        std::string t = Mod.Elementi[el].Tipo.str();
        GraficoStratigrafia(grafico->Superficie_(), t, ColonnaInformazioni(el));
        grafico->Superficie_().Termina();
        grafico->update();
    };

    // The panel of an element read from the model is rebuilt from the
    // stratigraphies as edited (its list, the chosen entry), whatever the
    // side column shows: the grid is shown again as it was left when the
    // tool comes back. The column and the summary are redrawn when the
    // panel is on screen (the tool writes them again when it comes back); the
    // information panel is written again for its element. A grid left from
    // an earlier job (the copy belongs to no element) is emptied: it would
    // offer stratigraphies that may no longer exist.
    a.ConfermaStratigrafie = [](const StratigrafieModificate& cambiate) { (void)ConfermaStratigrafie(cambiate); };
    // The summary box is shared by the two tools' panels (and the result
    // views): a tool that comes back writes it for its own element.
    a.PannelloStrumento = [&w] {
        const Integer stato = StatoFinestra().StatoPannello;
        if (stato == 8) {
            if (CopiaDelModello() && ElementoValido(Mod.ElementoCorrente)) {
                Aggiorna();
            } else if (w.RichTextBox1() != nullptr) {
                w.RichTextBox1()->ImpostaRTF({});
            }
        } else if (stato == 7) {
            if (ElementoValido(StatoFinestra().ElementoInformazioni)) {
                Altre().StampaINFO();
                Altre().StampaSolle();
                Altre().GraficoInformazioni();
            } else {
                for (CasellaTestoRTF* box : {w.RichTextBox1(), w.RichTextBox2()})
                    if (box != nullptr) box->ImpostaRTF({});
            }
        }
    };
    a.DopoStratigrafie = [griglia] {
        const Integer stato = StatoFinestra().StatoPannello;
        if (!RiallineaStratigrafiaCopia()) {
            griglia->Svuota();
            return;
        }
        Riempi(*griglia);
        if (stato == 8) {
            Aggiorna();
        } else if (stato == 7 && ElementoValido(StatoFinestra().ElementoInformazioni)) {
            Altre().StampaINFO();
            Altre().GraficoInformazioni();
        }
    };

    griglia->ValidateEdit = [griglia](VoceGriglia voce, QString& testo) {
        std::string t = testo.toStdString();
        std::string rifiuto;
        const DopoModifica d = ConvalidaVoce(voce.Id(), t, rifiuto);
        testo = Q(t);
        Dopo(d);
        // Shown once the editor has closed, not over the open editor (the
        // box would take its focus, and a focus lost commits the editor).
        if (!rifiuto.empty())
            QTimer::singleShot(0, griglia, [rifiuto] { MostraRifiuto(rifiuto); });
    };
    griglia->ValueChanged = [](VoceGriglia voce) { Dopo(CambiaVoce(voce.Id(), voce.Numero())); };
    griglia->InplaceButtonDown = [](int id) { Dopo(PremiPulsante(id)); };

    QObject::connect(w.Command1(), &QPushButton::clicked, &w, [&w] {
        if (SettaRiferimento() && w.CommandBars() != nullptr) w.CommandBars()->Aggiorna();
    });
    QObject::connect(w.Command2(), &QPushButton::clicked, &w, [] { Applica(); });
    QObject::connect(w.Command3(), &QToolButton::clicked, &w, [&w] {
        StatoFinestra().ModoMouse = 0;
        AzzeraVideo();
        // The tool's button shows the tool off at once.
        if (w.CommandBars() != nullptr) w.CommandBars()->Aggiorna();
    });
}

void ScollegaPannelli() {
    const AltreFinestre predefinite;
    AltreFinestre& a = Altre();
    a.LeggiProp = predefinite.LeggiProp;
    a.PannelloPropriet = predefinite.PannelloPropriet;
    a.DatiInfo = predefinite.DatiInfo;
    a.StampaINFO = predefinite.StampaINFO;
    a.StampaSolle = predefinite.StampaSolle;
    a.GraficoStratigrafia = predefinite.GraficoStratigrafia;
    a.GraficoInformazioni = predefinite.GraficoInformazioni;
    a.ConfermaStratigrafie = predefinite.ConfermaStratigrafie;
    a.DopoStratigrafie = predefinite.DopoStratigrafie;
    a.PannelloStrumento = predefinite.PannelloStrumento;
}

void SeguiCaricamenti() {
    AltreFinestre& a = Altre();
    a.CaricaLavoro = [carica = a.CaricaLavoro] {
        CopiaLetta(false);
        StatoFinestra().ElementoInformazioni = 0;
        if (carica) carica();
    };
}

}  // namespace vantora::ui
