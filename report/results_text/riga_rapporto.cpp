/*
 * Composes the rich-text line of one shallow check by joining three pieces: the description with
 * action and limit, the outcome of the ratio, and the reference to the load combination.
 * RigaRapporto drives the sequence and Descrizione supplies the first piece, with the label from
 * Etichetta. Labels and suffixes follow the language flag of the job, and the not-verified mark is
 * read from the job as well, so it must be set before a line is built.
 */
#include "report/results_text/riga_rapporto.h"

#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/rtf.h"
#include "shallow/bearing/bearing_record.h"

namespace vantora {
namespace {

// The report only reads the job: it takes it through these, so that a write
// into it does not compile here.
const Modello& lavoro = Mod;

constexpr int kDimensione = 18;

bool Inglese() { return lavoro.LinguaInglese != 0; }

const char* Etichetta(Integer tipo) {
    switch (tipo) {
        case 1:
        case 4: return Inglese() ? "Sh.B/Sl.Res.B = " : "TB / TBlim  = ";
        case 2:
        case 5: return Inglese() ? "Sh.L/Sl.Res.L = " : "TL / TLlim  = ";
        case 3:
        case 6: return Inglese() ? "Qmax / Qult = " : "Qmax / Qlim = ";
        default: return nullptr;
    }
}

std::string Descrizione(Integer tipo, Single limite, Single valore, bool limiteCalcolato) {
    const char* etichetta = Etichetta(tipo);
    // A kind without a label stops here, because appending a null pointer to a string is
    // undefined.
    if (etichetta == nullptr) return {};
    const bool pressione = tipo == 3 || tipo == 6;
    const auto numero = [pressione](Single v) {
        return pressione ? ValorePressione(v, kDimensione) : ValoreForza(v, kDimensione);
    };
    return etichetta + numero(valore) + " / " + (limiteCalcolato ? numero(limite) : std::string("N.C.")) + " = ";
}

}  // namespace

std::string RigaRapporto(Integer tipo, Integer numeroCmb, Single limite, Single valore, Single rapporto,
                         Integer tipoCmb, Integer sisma, bool limiteCalcolato) {
    const std::string descrizione = Descrizione(tipo, limite, valore, limiteCalcolato);
    std::string s;
    // This test comes first: a ratio of -1.0 is below 1 and would otherwise reach the Ok branch.
    if (RapportoSupNonCalcolabile(rapporto)) {
        s = TestoRTF(descrizione, kDimensione, 0, 0);
        std::string nc;
        if (tipo >= 4 && tipo <= 6)
            nc = " Non calc.";
        else
            nc = (Inglese() ? " not calculable  " : " non calcolabile   ") + lavoro.SiglaNonVerificato;
        s += TestoRTFRosso(nc, kDimensione, 0, 0);
    } else if (rapporto > 1.0f) {
        s = descrizione +
            TestoRTFRosso(FormattaNumero(rapporto, 3) + "  " + lavoro.SiglaNonVerificato + "  ", kDimensione, 0, 0);
    } else {
        // A ratio of exactly 1.0 is still Ok; 1.001 already takes the red branch above.
        s = descrizione + FormattaNumero(rapporto, 3) + "  Ok   ";
    }
    if (tipoCmb == -1) {
        s += TestoRTF("   (Cmb. n. " + FormattaZeri(numeroCmb, 3) + ")\\par ", kDimensione, 0, 0);
    } else {
        std::string fine = ")\\par ";
        // Replaces the whole ending, bracket included: combination 7 with seismic action closes in
        // Italian as " sism.)" after its name.
        if (sisma != 0) fine = Inglese() ? " seism.)\\par " : " sism.)\\par ";
        s += TestoRTF("   (Cmb " + FormattaZeri(numeroCmb, 2) + "   " + NomeCombinazione(tipoCmb, sisma) + fine,
                      kDimensione, 0, 0);
    }
    return s;
}

}  // namespace vantora
