#include "present/results/voci/pannelli_pali.h"

#include <algorithm>
#include <cmath>

#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/text.h"
#include "core/results.h"
#include "core/rtf.h"
#include "piles/capacity/pile_records.h"
#include "piles/capacity/status_messages.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "present/results/charts/curve.h"
#include "present/results/charts/scale.h"
#include "present/results/charts/stato_grafico.h"
#include "present/results/charts/verifiche.h"

namespace vantora::voci {
namespace {

// The panels only read the job: they take it through this, so that a
// write into it does not compile here, but for the mark of a failed check
// set by the language (Mod.SiglaNonVerificato).
const Modello& lavoro = Mod;

constexpr int k9 = 18;  // half-points
constexpr int k10 = 20;

// Entry k (from 1) of a list of element indices; 0 when missing.
Long Voce(const std::vector<Long>& elenco, Long k) {
    return k >= 1 && static_cast<std::size_t>(k) < elenco.size() ? elenco[static_cast<std::size_t>(k)] : 0;
}

// Entry i (from 0) of a list of combination columns, -1 when missing.
Long Colonna(const std::vector<Long>& elenco, Long i) {
    return i >= 0 && static_cast<std::size_t>(i) < elenco.size() ? elenco[static_cast<std::size_t>(i)] : -1;
}

template <typename T>
const T* Slot(const Vettore<T>& v, Long c) {
    return SlotPresente(v, c) ? &v[c] : nullptr;
}

// A value and its unit stay on one line: a no-break space between them,
// and no break after the slash of a compound unit (a word joiner).
std::string Forza(Single v) { return ValoreForza(v, k9) + "\\~" + UnitaForza(k9, 1); }

std::string BloccoTitolo(Integer modo, Long el) {
    const char* titolo = modo == 23   ? "Portanza verticale fondazioni profonde"
                         : modo == 25 ? "Portanza trasversale fondazioni profonde"
                                      : "Cedimento verticale fondazioni profonde";
    std::string s = TestoRTF(titolo, modo == 33 ? k9 : k10, 0, 1) + TestoRTF("\\par\\par ", k9, 0, 0);
    if (pianta::ElementoValido(el))
        s += TestoRTF("Elemento: " + std::to_string(lavoro.Elementi[el].Numero) + "  -  " + NomeTipoPalo(el) + "\\par ",
                      k9, 0, 1);
    return s;
}

// The tip stress and cohesion are held in daN/cm2: shown in the display
// units with their label, as the forces below them.
std::string Pressione(Single v) {
    return ValorePressione(v, k9) + "\\~" + UnitaForza(k9, 1) + "/\\u8288?" + UnitaLunghezza(k9, 2);
}

// The capacity terms, "N.C." for those the run did not compute, and the
// status line of an element whose capacity was not computed whole.
std::string RigheCapacita(const RisultatoPali& r) {
    const bool capacita = CapacitaVerticaleCalcolata(r), punta = PuntaCalcolata(r);
    const std::string nc = "N.C.";
    const std::string stato = TestoStatoElementoPalo(r.Stato);
    std::string s = stato.empty() ? std::string() : TestoRTF(stato, k9, 0, 0);
    s += TestoRTF("Nq = ", k9, 0, 0) + (punta ? FormattaNumero(r.NqPunta, 3) : nc) + ",     " + SimboloPiccolo("s") +
         Pedice("punta") + " = " + (capacita ? Pressione(r.SigmaPunta) : nc) + ",     " + SimboloPiccolo("f") +
         " = " + (AngoloPuntaCalcolato(r) ? FormattaNumero(r.FiPunta, 1) + TestoPerRTF("°") : nc) +
         ",     Nc = " + (punta ? FormattaNumero(r.NcPunta, 3) : nc) + ",     c " + Pedice("punta") + " = " +
         (capacita ? Pressione(r.CoesionePunta) : nc) + "\\par ";
    if (!capacita)
        s += "Port. lat.= " + nc + ",  ";
    else if (r.PortataLaterale > 0)
        s += "Port. lat.= " + Forza(r.PortataLaterale) + ",  ";
    s += "Port. punta = " + (punta ? Forza(r.PortataPunta) : nc);
    if (r.PortataBulbo > 0) s += ",  Port. bulbo = " + Forza(r.PortataBulbo);
    if (r.AttritoNegativo > 0) s += ",  Attrito neg.= " + Forza(r.AttritoNegativo);
    s += ",  P.P.Palo = " + Forza(r.PesoPalo) + "\\par\\par ";
    return s;
}

std::string Testata(Integer modo) {
    std::string s = "\\pard";
    if (modo == 33) {
        s += TabCentrato(3.5f);
        for (const Single t : {5.5f, 7.5f, 9.5f, 11.5f}) s += TabDestro(t);
        s += TestoRTF("Cmb. (Tipo)\\tab Palo\\tab coord.X\\tab coord.Y\\tab N\\tab Ced.Vert.\\par ", k9, 0, 1);
        s += " n.\\tab n.\\tab " + UnitaLunghezza(k9, 1) + "\\tab " + UnitaLunghezza(k9, 1) + "\\tab " +
             UnitaForza(k9, 1) + "\\tab " + UnitaLunghezza(k9, 1) + "\\par ";
        return s;
    }
    s += TabSinistro(1.5f) + TabCentrato(4.25f) + TabDestro(6.75f) + TabDestro(9.0f) + TabDestro(11.0f) +
         TabCentrato(12.5f);
    s += TestoRTF(modo == 23 ? "Cmb.\\tab Tipo\\tab Palo\\tab N\\tab N" + Pedice("limite") + "\\tab Ver.N\\tab Stato"
                             : "Cmb.\\tab Tipo\\tab Palo\\tab V" + Pedice("ed") + "\\tab V" + Pedice("limite") +
                                   "\\tab Ver.V\\tab Stato",
                  k9, 0, 1);
    s += TestoRTF("\\par ", k9, 0, 0);
    s += "    n.\\tab\\tab n.\\tab " + UnitaForza(k9, 1) + "\\tab " + UnitaForza(k9, 1) + "\\par ";
    return s;
}

// What stands in place of values the tables do not hold.
std::string NonCalcolato() { return TestoRTFRosso("N.C.", k9, 0, 0) + TestoRTF("\\par ", k9, 0, 0); }

// Rows of one combination column c of modes 23 and 25.
std::string RigheVerifica(Integer modo, const RisultatoPali& r, Long el, Long c) {
    const Matrice<CombElemento>& comb = lavoro.CombElementi;
    const RisultatoPalo* primo = r.Pali.limite() >= 1 ? &r.Pali[1] : nullptr;
    const Long* numero = primo ? Slot(primo->NumeroCombinazione, c) : nullptr;
    if (!numero || c < 0 || el > comb.righe() || c > comb.colonne()) return NonCalcolato();
    const CombElemento& ce = comb(el, c);
    const std::string testa = " " + FormattaZeri(static_cast<double>(*numero), 3) + "\\tab " +
                              Rifila(NomeCombinazioneSism(ce.Tipo, ce.Sisma)) + "\\tab ";
    std::string s;
    for (Long j = 1; j <= r.Pali.limite(); ++j) {
        const RisultatoPalo& p = r.Pali[j];
        s += testa + " " + std::to_string(j) + "\\tab ";
        const Single* azione = Slot(modo == 23 ? p.SforzoAssiale : p.SforzoTrasversale, c);
        const Single* limite = nullptr;
        const Single* rapporto = nullptr;
        bool compressione = false;
        if (azione && modo == 23) {
            compressione = *azione < 0;
            limite = Slot(compressione ? r.ResistenzaCompressione : r.ResistenzaTrazione, c);
            rapporto = Slot(compressione ? p.RapportoCompressione : p.RapportoTrazione, c);
        } else if (azione) {
            limite = Slot(p.ResistenzaTrasversale, c);
            rapporto = Slot(p.RapportoOrizzontale, c);
        }
        if (!azione || !limite || !rapporto) {
            s += NonCalcolato();
            continue;
        }
        s += ValoreForza(*azione, k9) + "\\tab ";
        // A transverse resistance the checks could not form reads "N.C.", as
        // its ratio does; so do the axial resistance and ratio of an element
        // whose capacity was not computed.
        const bool assialeNC = modo == 23 && !CapacitaVerticaleCalcolata(r);
        if ((modo == 25 && PaloNonCalcolabile(*limite)) || assialeNC)
            s += TestoRTFRosso("N.C.", k9, 0, 0) + TestoRTF("\\tab ", k9, 0, 0);
        else
            s += ValoreForza(compressione ? -*limite : *limite, k9) + "\\tab ";
        const Single v = assialeNC ? kRapportoPaloNonCalcolabile : *rapporto;
        bool passa = false;
        if (std::fabs(v + 1.0f) < 0.00001f) {
            s += TestoRTFRosso("N.C.", k9, 0, 0) + TestoRTF("\\tab ", k9, 0, 0);
        } else if (std::fabs(v) > 1.0f) {
            s += TestoRTFRosso(FormattaNumero(v, 3), k9, 0, 0) + TestoRTF("\\tab ", k9, 0, 0);
        } else {
            s += TestoRTFBlu(FormattaNumero(v, 3), k9, 0, 0) + "\\tab ";
            passa = true;
        }
        s += passa ? TestoRTFBlu("Ver.", k9, 0, 0) : TestoRTFRosso(lavoro.SiglaNonVerificato, k9, 0, 0);
        s += TestoRTF("\\par ", k9, 0, 0);
    }
    return s;
}

// Rows of one settlement combination column c of mode 33.
std::string RigheCedimento(const RisultatoPali& r, Long el, Long c) {
    const Matrice<CombElemento>& comb = lavoro.CombElementi;
    const RisultatoPalo* primo = r.Pali.limite() >= 1 ? &r.Pali[1] : nullptr;
    const Long* numero = primo ? Slot(primo->NumeroCombinazione, c) : nullptr;
    if (!numero || c < 0 || el > comb.righe() || c > comb.colonne()) return NonCalcolato();
    const CombElemento& ce = comb(el, c);
    const std::string testa = VirgolaInPunto(FormattaZeri(static_cast<double>(*numero), 3)) + "  (" +
                              NomeCombinazione(ce.Tipo, ce.Sisma) + (ce.Sisma != 0 ? " sism." : "") + ")\\tab ";
    std::string s;
    for (Long j = 1; j <= r.Pali.limite(); ++j) {
        const RisultatoPalo& p = r.Pali[j];
        s += testa + " " + std::to_string(j) + "\\tab " + ValoreLunghezza(p.X, k9) + "\\tab " +
             ValoreLunghezza(p.Y, k9) + "\\tab ";
        const Single* n = Slot(p.SforzoAssiale, c);
        const Single* ced = Slot(p.Cedimento, c);
        if (!n || !ced) {
            s += NonCalcolato();
            continue;
        }
        s += ValoreForza(*n, k9) + "\\tab ";
        s += *ced > -100.0f ? ValoreLunghezza(*ced / 10.0f, k9) : std::string("N.C.");
        s += "\\par ";
    }
    return s;
}

bool PiedeVincolato(Long el) { return pianta::ElementoValido(el) && lavoro.Elementi[el].VincoloPiedeVert == 1; }

}  // namespace

std::string DocumentoRisultatiPali(Long k, Integer modo) {
    // The one write: the mark of a failed check is the language's own,
    // the value every setter of the language gives it.
    Mod.SiglaNonVerificato = lavoro.LinguaInglese != 0 ? "Unc." : "N.V.";
    std::string s = IntestazioneRTF();
    if (modo != 23 && modo != 25 && modo != 33) return s + ChiusuraRTF();
    const Long el = Voce(lavoro.ElencoElementiPali, k);
    s += BloccoTitolo(modo, el);
    // An element the pile run did not reach keeps its title block and an
    // empty table.
    const RisultatoPali* r = RisultatoPaliPosizione(k);
    const bool calcolato = r && RisultatoPaliCalcolato(*r) && pianta::ElementoValido(el);
    if (modo == 23 && calcolato) s += RigheCapacita(*r);
    if (modo == 33 && PiedeVincolato(el)) s += "\\par Palo con vincolo di traslazione verticale.\\par ";
    s += Testata(modo);
    if (calcolato) {
        if (modo == 33) {
            const Long n = std::min<Long>(lavoro.NumCmbCedimenti, static_cast<Long>(lavoro.CmbCedimenti.size()));
            for (Long i = 0; i < n; ++i) s += RigheCedimento(*r, el, Colonna(lavoro.CmbCedimenti, i));
        } else {
            const Long n = std::min<Long>(lavoro.NumCmbValidePortanza, static_cast<Long>(lavoro.CmbValidePortanza.size()));
            for (Long i = 0; i < n; ++i) s += RigheVerifica(modo, *r, el, Colonna(lavoro.CmbValidePortanza, i));
        }
    }
    return s + ChiusuraRTF();
}

std::string ScriviRisultatiPali(Long k) {
    const Integer modo = ui::StatoFinestra().TipoVista;
    std::string documento = DocumentoRisultatiPali(k, modo);
    if (modo == 23 || modo == 25) {
        grafici::GraficoVerifiche(k);
    } else if (modo == 33) {
        if (PiedeVincolato(Voce(lavoro.ElencoElementiPali, k))) {
            if (pianta::Superficie* s = grafici::PictureGraf()) {
                s->ImpostaPersistente(true);
                s->Pulisci();
                s->ImpostaPersistente(false);
            }
        }
        if (lavoro.AnnullaOperazione > -1) grafici::DisegnaCurveTrasferimento(k);
    }
    return documento;
}

bool ClickGraficoPali(Single x, Single y) {
    const pianta::Superficie* s = grafici::PictureGraf();
    if (!s) return false;
    const double W = s->Larghezza(), H = s->Altezza();
    if (!(x > W - 20 && y > H / 2 - 15 && y < H / 2 + 15)) return false;
    grafici::StatoScalaGrafico& g = grafici::ScalaGrafico();
    g.ScalaSoloCurve = static_cast<Integer>(~g.ScalaSoloCurve);
    grafici::ScalaGraficoRisultati();
    if (lavoro.AnnullaOperazione > -1) grafici::DisegnaCurveTrasferimento(pianta::StatoPianta().VoceComboX);
    return true;
}

}  // namespace vantora::voci
