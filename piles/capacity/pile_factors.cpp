#include "piles/capacity/pile_factors.h"

#include <cmath>

#include "core/model.h"
#include "core/numtext.h"

namespace vantora {

namespace {

// Combination kinds with a factor table.
enum class Tipologia { TensioniAmmissibili, A1, A2, Altro };

// Combination types and their kind: 0 allowable stresses; 1 A1 ("SLU STR",
// "SLV A1", "SLC A1") and 6 ("SLD", "SLO") take the A1 rows; 9 A2 ("SLU A2",
// "SLV A2", "SLC A2") the R2 rows; any other type (2, 3, 4 serviceability,
// 5 accidental, 7 pushover, 8, 10 "SLU ter. g", unknown) none.
struct RegolaTipo {
    Integer tipo;
    Tipologia tipologia;
};
constexpr RegolaTipo kRegoleTipo[] = {
    {0, Tipologia::TensioniAmmissibili},
    {1, Tipologia::A1},
    {6, Tipologia::A1},
    {9, Tipologia::A2},
};

Tipologia TipologiaCombinazione(Integer tipo) {
    for (const RegolaTipo& r : kRegoleTipo)
        if (r.tipo == tipo) return r.tipologia;
    return Tipologia::Altro;
}

// Rows within a table (static; +3 seismic).
constexpr int kR1 = 1, kR2 = 2, kR3 = 3;

void RigaTabella(const Impostazioni& imp, int tabella, int riga, CoefficientiPalo& c) {
    const auto& v = imp.CoeffResistenzaPali[static_cast<std::size_t>(tabella)][static_cast<std::size_t>(riga)];
    c.Punta = v[1];
    c.Laterale = v[2];
    c.Bulbo = v[3];
    c.Trazione = v[4];
    c.Trasversale = v[5];
    c.Origine = OrigineCoefficientiPalo::TabellaResistenza;
    c.Tabella = tabella;
    c.Riga = riga;
}

void Uscite(const CoefficientiPalo& c, Single& punta, Single& laterale, Single& bulbo, Single& trazione,
            Single& trasversale) {
    punta = c.Punta;
    laterale = c.Laterale;
    bulbo = c.Bulbo;
    trazione = c.Trazione;
    trasversale = c.Trasversale;
}

// One of the four limit-state routines on the settings in use.
void RigaCorrente(bool n2, int r, Integer sisma, Integer tipoPalo, Single& punta, Single& laterale, Single& bulbo,
                  Single& trazione, Single& trasversale) {
    CoefficientiPalo c;
    RigaTabella(Imp, TabellaResistenzaPalo(tipoPalo, n2 ? 2 : 0), RigaResistenzaPalo(r, sisma), c);
    Uscite(c, punta, laterale, bulbo, trazione, trasversale);
}

int RigaA1(Long approccio) { return approccio == 1 ? kR1 : kR3; }

bool Positivo(Single v) { return std::isfinite(v) && v > 0; }

std::string NomeRiga(int riga, bool inglese) {
    const int r = (riga - 1) % 3 + 1;
    const bool sismica = riga > 3;
    const char* tipo = sismica ? (inglese ? " seismic" : " sismica") : (inglese ? " static" : " statica");
    return "R" + std::to_string(r) + tipo;
}

}  // namespace

int TabellaResistenzaPalo(Long tipoPalo, Integer normativa) {
    const bool infisso = tipoPalo == 1;
    if (normativa == 2) return infisso ? 3 : 4;
    return infisso ? 1 : 2;
}

int RigaResistenzaPalo(int r, Integer sisma) { return sisma == 0 ? r : r + 3; }

CoefficientiPalo ScegliCoefficientiPalo(Integer tipo, Integer sisma, Long tipoPalo, Integer normativa, Long approccio,
                                        const Impostazioni& imp) {
    CoefficientiPalo c;
    c.Sismica = sisma != 0;
    switch (TipologiaCombinazione(tipo)) {
        case Tipologia::TensioniAmmissibili: {
            const auto& v = imp.SicurezzaPaliTA[sisma == 0 ? 0 : 1];
            c.Punta = v[1];
            c.Laterale = v[2];
            c.Bulbo = v[3];
            c.Trazione = v[4];
            c.Trasversale = v[5];
            c.Origine = OrigineCoefficientiPalo::TensioniAmmissibili;
            c.Riga = sisma == 0 ? 1 : 2;
            return c;  // never multiplied by the correlation factors
        }
        case Tipologia::A1:
            RigaTabella(imp, TabellaResistenzaPalo(tipoPalo, normativa), RigaResistenzaPalo(RigaA1(approccio), sisma),
                        c);
            break;
        case Tipologia::A2:
            RigaTabella(imp, TabellaResistenzaPalo(tipoPalo, normativa), RigaResistenzaPalo(kR2, sisma), c);
            break;
        case Tipologia::Altro: break;  // 1.0 each
    }
    c.CorrelazioneAssiale = imp.FattoreCorrelazioneAssiale;
    c.CorrelazioneTrasversale = imp.FattoreCorrelazioneTrasversale;
    c.Punta = c.Punta * c.CorrelazioneAssiale;
    c.Laterale = c.Laterale * c.CorrelazioneAssiale;
    c.Bulbo = c.Bulbo * c.CorrelazioneAssiale;
    c.Trazione = c.Trazione * c.CorrelazioneAssiale;
    c.Trasversale = c.Trasversale * c.CorrelazioneTrasversale;
    return c;
}

void CoefficientiPaloA1(Integer sisma, Integer tipoPalo, Single& punta, Single& laterale, Single& bulbo,
                        Single& trazione, Single& trasversale) {
    RigaCorrente(false, RigaA1(Imp.ApproccioProgetto), sisma, tipoPalo, punta, laterale, bulbo, trazione, trasversale);
}

void CoefficientiPaloA1N2(Integer sisma, Integer tipoPalo, Single& punta, Single& laterale, Single& bulbo,
                          Single& trazione, Single& trasversale) {
    RigaCorrente(true, RigaA1(Imp.ApproccioProgetto), sisma, tipoPalo, punta, laterale, bulbo, trazione, trasversale);
}

void CoefficientiPaloA2(Integer sisma, Integer tipoPalo, Single& punta, Single& laterale, Single& bulbo,
                        Single& trazione, Single& trasversale) {
    RigaCorrente(false, kR2, sisma, tipoPalo, punta, laterale, bulbo, trazione, trasversale);
}

void CoefficientiPaloA2N2(Integer sisma, Integer tipoPalo, Single& punta, Single& laterale, Single& bulbo,
                          Single& trazione, Single& trasversale) {
    RigaCorrente(true, kR2, sisma, tipoPalo, punta, laterale, bulbo, trazione, trasversale);
}

Esito VerificaCoefficientiPalo(const CoefficientiPalo& c, const std::string& contesto) {
    const bool en = Mod.LinguaInglese != 0;
    struct Voce {
        Single valore;
        const char* it;
        const char* en;
        bool trasversale;
    };
    const Voce voci[] = {
        {c.Punta, "punta", "tip", false},
        {c.Laterale, "laterale", "shaft", false},
        {c.Bulbo, "bulbo", "bulb", false},
        {c.Trazione, "trazione", "tension", false},
        {c.Trasversale, "trasversale", "transverse", true},
    };
    for (const Voce& v : voci) {
        if (Positivo(v.valore)) continue;
        std::string origine;
        const Single xi = v.trasversale ? c.CorrelazioneTrasversale : c.CorrelazioneAssiale;
        if (c.Origine != OrigineCoefficientiPalo::TensioniAmmissibili && !Positivo(xi)) {
            if (v.trasversale)
                origine = en ? "transverse correlation factor xi = " : "fattore di correlazione xi trasversale = ";
            else
                origine = en ? "axial correlation factor xi = " : "fattore di correlazione xi assiale = ";
            origine += FormattaNumero(xi, 3);
        } else {
            switch (c.Origine) {
                case OrigineCoefficientiPalo::TensioniAmmissibili:
                    origine = en ? (c.Riga == 1 ? "allowable-stress safety factors, static"
                                                : "allowable-stress safety factors, seismic")
                                 : (c.Riga == 1 ? "coefficienti di sicurezza T.A. statici"
                                                : "coefficienti di sicurezza T.A. sismici");
                    break;
                case OrigineCoefficientiPalo::TabellaResistenza:
                    origine = (en ? "resistance factors, table " : "coefficienti di resistenza, tabella ") +
                              std::to_string(c.Tabella) + (en ? ", row " : ", riga ") + NomeRiga(c.Riga, en);
                    break;
                case OrigineCoefficientiPalo::Unitari: origine = en ? "unit factor" : "coefficiente unitario"; break;
            }
        }
        std::string testo = en ? std::string("Pile partial factor (") + v.en + ") not valid: " +
                                     FormattaNumero(v.valore, 3) + " (" + origine + ")"
                               : std::string("Coefficiente parziale dei pali (") + v.it + ") non valido: " +
                                     FormattaNumero(v.valore, 3) + " (" + origine + ")";
        if (!contesto.empty()) testo += ", " + contesto;
        testo += en ? ". Factors must be positive: correct the pile resistance factors in the settings; the check "
                      "is not made."
                    : ". I coefficienti devono essere positivi: correggere i coefficienti di resistenza dei pali "
                      "nelle impostazioni; la verifica non viene eseguita.";
        return Esito::Errore(testo);
    }
    return Esito::Ok();
}

Esito CoefficientiParzialiPalo(Long elemento, Long combinazione, Single& fattorePunta, Single& fattoreLaterale,
                               Single& fattoreBulbo, Single& fattoreTrazione, Single& fattoreTrasversale) {
    const CoefficientiPalo unitari;
    Uscite(unitari, fattorePunta, fattoreLaterale, fattoreBulbo, fattoreTrazione, fattoreTrasversale);
    const bool en = Mod.LinguaInglese != 0;
    if (elemento < 0 || elemento > Mod.Elementi.limite() || elemento > Mod.CombElementi.righe() || combinazione < 0 ||
        combinazione > Mod.CombElementi.colonne())
        return Esito::Errore(en ? "Pile partial factors: element " + std::to_string(elemento) + " or combination " +
                                      std::to_string(combinazione) + " outside the tables."
                                : "Coefficienti parziali dei pali: elemento " + std::to_string(elemento) +
                                      " o combinazione " + std::to_string(combinazione) + " fuori dalle tabelle.");
    const Elemento& el = Mod.Elementi[elemento];
    const CombElemento& cmb = Mod.CombElementi(elemento, combinazione);
    const CoefficientiPalo c =
        ScegliCoefficientiPalo(cmb.Tipo, cmb.Sisma, el.TipoPalo, Mod.Normativa, Imp.ApproccioProgetto, Imp);
    Uscite(c, fattorePunta, fattoreLaterale, fattoreBulbo, fattoreTrazione, fattoreTrasversale);
    const std::string contesto = en ? "element n. " + std::to_string(el.Numero) + ", combination n. " +
                                          std::to_string(cmb.Numero)
                                    : "elemento n. " + std::to_string(el.Numero) + ", combinazione n. " +
                                          std::to_string(cmb.Numero);
    return VerificaCoefficientiPalo(c, contesto);
}

}  // namespace vantora
