#include "present/results/voci/tabella_cmb.h"

#include <algorithm>
#include <cmath>

#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/results.h"
#include "core/rtf.h"
#include "shallow/bearing/bearing_record.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "present/results/charts/verifiche.h"

namespace vantora::voci {
namespace {

// The view only reads the job: it takes it through these, so that a
// write into it does not compile here.
const Modello& lavoro = Mod;
const Risultati& risultati = Ris;

constexpr int k8 = 16;  // half-points
constexpr int k9 = 18;

// Result codes that stand for the whole element: the table stops at them.
bool ErroreElemento(Long codice) {
    switch (codice) {
        case 1: case 3: case 4: case 5: case 7: case 8: case -3: case -5: return true;
        default: return false;
    }
}

std::string Intestazione(Integer modo) {
    std::string s;
    if (modo == 3) {
        for (const Single t : {3.75f, 5.25f, 6.75f, 8.25f, 9.75f, 11.25f, 13.0f}) s += TabDestro(t);
        s += TestoRTF("Cmb.  Tipo\\tab Qlim c\\tab Qlim q\\tab Qlim g\\tab Qres P\\tab Qlim\\tab Qmax\\tab Qmax/Qlim", k8, 0, 1);
        s += TestoRTF("\\par ", k8, 0, 0);
        s += " \\tab (";
        for (int i = 0; i < 6; ++i) {
            if (i > 0) s += ")\\tab (";
            s += UnitaPressione(k8);
        }
        s += ")\\tab (ok<1)\\par ";
        return s;
    }
    for (const Single t : {5.5f, 8.0f, 10.5f}) s += TabDestro(t);
    s += TabCentrato(12.0f);
    s += TestoRTF(modo == 5 ? "Cmb.  Tipo\\tab TL\\tab TLlim\\tab TL/TLlim\\tab Stato"
                            : "Cmb.  Tipo\\tab TB\\tab TBlim\\tab TB/TBlim\\tab Stato",
                  k9, 0, 1);
    s += TestoRTF("\\par ", k9, 0, 0);
    s += " \\tab (" + UnitaForza(k9, 1) + ")\\tab (" + UnitaForza(k9, 1) + ")\\tab (ok<1)\\par ";
    return s;
}

// The row of a column that the tables do not hold.
std::string RigaNonCalcolata(Integer modo) {
    const int d = modo == 3 ? k8 : k9;
    return TestoRTFRosso("N.C.", d, 0, 0) + TestoRTF("\\par ", d, 0, 0);
}

// 1-based position in MacroPlatee of the mat numbered `numero`; 0 when none.
Long PosizionePlatea(Long numero) {
    for (Long p = 1; p <= lavoro.MacroPlatee.limite(); ++p)
        if (lavoro.MacroPlatee[p].NumPlatea == numero) return p;
    return 0;
}

std::string Riga(Integer modo, const Elemento& el, const CombElemento& ce, const RisultatoPortanza& r) {
    std::string s = VirgolaInPunto(FormattaZeri(static_cast<double>(ce.Numero), 3)) + " " +
                    NomeCombinazione(ce.Tipo, ce.Sisma) + (ce.Sisma != 0 ? " sism.\\tab " : "\\tab ");
    const Single rapporto = modo == 3 ? r.RapportoQ : modo == 5 ? r.RapportoTL : r.RapportoTB;
    const std::string testo = rapporto <= -1.0f ? std::string("N.C.") : FormattaNumero(rapporto, 3);
    bool rosso = false;
    // Values that were not computed read "N.C.", as their ratios do.
    if (modo == 3) {
        const Single qmax = PressioneMassimaPortanza(el, ce);
        const bool qlim = !PortanzaNonCalcolata(r);
        for (const Single v : {r.QlimC, r.QlimQ, r.QlimG, r.QresP, r.Qlim})
            s += (qlim ? ValorePressione(v, k8) : std::string("N.C.")) + "\\tab ";
        s += ValorePressione(qmax, k8) + "\\tab ";
        rosso = !(qmax < r.Qlim);
        s += rosso ? TestoRTFRosso(testo + "\\par ", k8, 0, 0) : TestoRTF(testo + "\\par ", k8, 0, 0);
        return s;
    }
    const Single azione = std::fabs(modo == 5 ? ce.TL : ce.TB);
    const Single limite = modo == 5 ? r.TLlim : r.TBlim;
    s += ValoreForza(azione, k9) + "\\tab " +
         (CombinazioneNonCalcolata(r) ? std::string("N.C.") : ValoreForza(limite, k9)) + "\\tab ";
    rosso = !(limite > azione);
    s += rosso ? TestoRTFRosso(testo + "\\tab ", k9, 0, 0) : TestoRTF(testo + "\\tab ", k9, 0, 0);
    s += rosso ? TestoRTFRosso(lavoro.SiglaNonVerificato + "\\par ", k9, 0, 0) : TestoRTF("Ok\\par ", k9, 0, 0);
    return s;
}

}  // namespace

std::string DocumentoTabellaCmbElemento(Long elemento, Integer modo) {
    std::string s = IntestazioneRTF();
    if (modo != 3 && modo != 5 && modo != 7) return s + ChiusuraRTF();
    s += Intestazione(modo);
    if (!pianta::ElementoValido(elemento)) return s + ChiusuraRTF();

    const Elemento& el = lavoro.Elementi[elemento];
    const bool platea = el.Genere() == "PLT";
    // A mat whose number has no entry in MacroPlatee has no resultant
    // record: the table keeps its header lines and lists nothing.
    const Long p = platea ? PosizionePlatea(el.NumMacroPlatea) : 0;
    if (platea && p == 0) return s + ChiusuraRTF();
    const Matrice<CombElemento>& comb = platea ? lavoro.CombMacroPlatee : lavoro.CombElementi;
    const Long riga = platea ? p : elemento;
    const Matrice<RisultatoPortanza>& ris = risultati.RisultatiPortanza;

    const Long n = std::min<Long>(lavoro.NumCmbValidePortanza, static_cast<Long>(lavoro.CmbValidePortanza.size()));
    for (Long k = 0; k < n; ++k) {
        const Long c = lavoro.CmbValidePortanza[static_cast<std::size_t>(k)];
        if (c < 0 || elemento > ris.righe() || c > ris.colonne()) {
            s += RigaNonCalcolata(modo);
            continue;
        }
        const RisultatoPortanza& r = ris(elemento, c);
        if (ErroreElemento(r.CodiceErrore)) {
            s += "Err " + std::string(r.CodiceErrore >= 0 ? " " : "") + std::to_string(r.CodiceErrore);
            break;
        }
        if (riga > comb.righe() || c > comb.colonne()) {
            s += RigaNonCalcolata(modo);
            continue;
        }
        s += Riga(modo, el, comb(riga, c), r);
    }
    return s + ChiusuraRTF();
}

std::string TabellaCmbElemento(Long elemento) {
    std::string documento = DocumentoTabellaCmbElemento(elemento, ui::StatoFinestra().TipoVista);
    grafici::GraficoVerifiche(elemento);
    return documento;
}

}  // namespace vantora::voci
