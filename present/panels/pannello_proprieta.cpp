#include "present/panels/pannello_proprieta.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/lists.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/physical_ranges.h"
#include "core/platform/messages.h"
#include "core/platform/text.h"
#include "present/panels/testi_elemento.h"

namespace vantora::ui {
namespace {

// The grid's texts only read the job: they take it through this, so that a
// write into it does not compile there. The edits below (the edit copy,
// the current stratigraphy, the apply) write through Mod.
const Modello& lavoro = Mod;

struct Didascalia {
    const char* it;
    const char* en;
};

constexpr Didascalia kDidascalie[34] = {
    {"Propriet\xc3\xa0", "Property"},
    {"Stratigrafia", "Stratigraphy"},
    {"Prof. fondazione (cm)", "Fondation depth (cm)"},
    {"Dati per pali:", "Piles data:"},
    {"Tipologia", "Type"},
    {"Battuto", "Driven"},
    {"Trivellato", "Bored"},
    {"Micropali", "Micropile"},
    {"Gruppo di appartenenza n.", "Piles group n."},
    {"Iniezione", "Injection"},
    {"Assenza d'iniezione", "No injection"},
    {"Iniezione unica", "Unique injection"},
    {"Iniezione ripetuta", "Repeated injection"},
    {"Terreno", "Soil"},
    {"Coesivo", "Cohesive soil"},
    {"Incoerente", "Non-cohesive soil"},
    {"Diam. bulbo Db (cm)", "Bulb diameter Db (cm)"},
    {"Lungh. bulbo Lb (cm)", "Bulb length Lb (cm)"},
    {"Tratto svettante (cm)", "Soaring stretch (cm)"},
    {"Materiale pali:", "Material of piles:"},
    {"Mod. elast. (daN/cmq)", "Young's Mod.(daN/cmq)"},
    {"Peso spec. (daN/cmc)", "Specific weight (daN/cmc)"},
    {"Tipologia vincoli pali:", "Constraints piles type:"},
    {"Testa svinc. fless.", "Top: bending relese"},
    {"Piede vinc. rotaz.", "Bottom: rotation constraint"},
    {"Piede vinc. trasl. orizz.", "Bottom: horizontal traslation constraint"},
    {"Piede vinc. trasl. vert.", "Bottom: vertical traslation constraint"},
    {"Coefficienti d'efficienza pali:", "Piles efficiency coefficients"},
    {"Eff. Car. Lim. assiale", "Load Axial Lim. Efficiency"},
    {"Eff. Car. Critico assiale", "Load Axial Crit. Efficiency"},
    {"Eff. Car. Lim. trasversale", "Load Trasv. Lim. Efficiency"},
    {"Tipologia di vincolo in testa", "Tipologia di vincolo in testa"},
    {"Rotazione Libera", "Rotazione Libera"},
    {"Rotazione Impedita", "Rotazione Impedita"},
};

bool g_copiaLetta = false;

// Text items: the field and its decimals (of a const element, a const field).
template <typename E>
auto Campo(E& c, int id) -> decltype(&c.QuotaBase) {
    switch (id) {
        case 2: return &c.QuotaBase;
        case 7: return &c.DiametroBulbo;
        case 8: return &c.LunghezzaBulbo;
        case 9: return &c.TrattoSvettante;
        case 10: return &c.EPalo;
        case 11: return &c.PesoPalo;
        case 24: return &c.EffGruppoV;
        case 25: return &c.EffGruppoC;
        case 26: return &c.EffGruppoT;
        default: return nullptr;
    }
}

int Decimali(int id) {
    switch (id) {
        case 10: return 1;
        case 11: return 6;
        case 24:
        case 25:
        case 26: return 3;
        default: return 2;
    }
}

template <typename E>
auto Vincolo(E& c, int id) -> decltype(&c.SvincoloTesta) {
    switch (id) {
        case 20: return &c.SvincoloTesta;
        case 21: return &c.VincoloPiedeRot;
        case 22: return &c.VincoloPiedeOriz;
        case 23: return &c.VincoloPiedeVert;
        default: return nullptr;
    }
}

bool Verita(const std::string& testo) {
    const std::string t = Rifila(testo);
    if (UgualeSenzaMaiuscole(t, "True")) return true;
    if (UgualeSenzaMaiuscole(t, "False")) return false;
    return ValoreTesto(t) != 0.0f;
}

}  // namespace

std::string TextPanel(Integer numero) {
    if (numero < 1 || numero > 34) return {};
    const Didascalia& d = kDidascalie[numero - 1];
    return lavoro.LinguaInglese != 0 ? d.en : d.it;
}

std::string TestoVoce(int id) {
    const Elemento& c = lavoro.CopiaElemento;
    if (const Single* campo = Campo(c, id)) return FormattaNumero(*campo, Decimali(id));
    if (id == 27) return std::to_string(c.Gruppo);
    if (const Long* v = Vincolo(c, id)) return *v != 0 ? "True" : "False";
    return {};
}

std::vector<RigaGriglia> RigheGriglia() {
    using G = RigaGriglia::Genere;
    const Elemento& c = lavoro.CopiaElemento;
    std::vector<RigaGriglia> r;
    const auto categoria = [&](Integer n) {
        RigaGriglia g;
        g.genere = G::Categoria;
        g.titolo = TextPanel(n);
        r.push_back(g);
    };
    const auto testo = [&](int id, Integer n) {
        RigaGriglia g;
        g.id = id;
        g.titolo = TextPanel(n);
        g.testo = TestoVoce(id);
        r.push_back(g);
        return r.size() - 1;
    };
    const auto lista = [&](int id, Integer n, std::vector<std::pair<Integer, int>> voci, int valore) {
        RigaGriglia g;
        g.genere = G::Lista;
        g.id = id;
        g.titolo = TextPanel(n);
        for (const auto& [didascalia, numero] : voci) g.voci.emplace_back(TextPanel(didascalia), numero);
        g.numero = valore;
        r.push_back(g);
    };
    const auto spunta = [&](int id, Integer n, Long valore) {
        RigaGriglia g;
        g.genere = G::Spunta;
        g.id = id;
        g.titolo = TextPanel(n);
        g.spunta = valore != 0;
        r.push_back(g);
    };

    categoria(1);
    {
        RigaGriglia g;
        g.genere = G::Lista;
        g.id = 1;
        g.titolo = TextPanel(2);
        const Long n = std::min<Long>(lavoro.NumStratigrafie, lavoro.Stratigrafie.limite() + 1);
        for (Long k = 0; k < n; ++k)
            g.voci.emplace_back(FormattaZeri(k + 1, 2) + ") " + lavoro.Stratigrafie[k].Nome.rifilato(), static_cast<int>(k));
        g.numero = static_cast<int>(lavoro.StratigrafiaCorrente);
        r.push_back(g);
    }
    testo(2, 3);
    if (lavoro.RiferimentoPalo != 1) return r;

    categoria(4);
    lista(3, 5, {{6, 1}, {7, 2}, {8, 3}}, c.TipoPalo);
    lista(28, 32, {{33, 0}, {34, 1}}, c.VincoloTesta);
    testo(27, 9);
    if (c.TipoPalo == 3) {
        lista(5, 10, {{11, 1}, {12, 2}, {13, 3}}, c.TipoIniezione);
        if (c.TipoIniezione > 1) {
            lista(6, 14, {{15, 1}, {16, 2}}, c.TipoTerreno);
            const std::size_t bulbo = testo(7, 17);
            r[bulbo].pulsante = " Auto ";
            r[bulbo].idPulsante = 7;
            testo(8, 18);
        }
    }
    testo(9, 19);
    categoria(20);
    testo(10, 21);
    testo(11, 22);
    categoria(23);
    spunta(20, 24, c.SvincoloTesta);
    spunta(21, 25, c.VincoloPiedeRot);
    spunta(22, 26, c.VincoloPiedeOriz);
    spunta(23, 27, c.VincoloPiedeVert);
    categoria(28);
    const std::size_t eff = testo(24, 29);
    r[eff].pulsante = " Auto ";
    r[eff].idPulsante = 24;
    testo(25, 30);
    testo(26, 31);
    return r;
}

void CopiaLetta(bool si) { g_copiaLetta = si; }
bool CopiaDelModello() { return g_copiaLetta; }

void AllineaCopiaStratigrafia() {
    const Long k = Mod.StratigrafiaCorrente;
    if (k < 0 || k >= Mod.NumStratigrafie || k > Mod.Stratigrafie.limite()) return;
    Mod.CopiaElemento.Strat.Id = Mod.Stratigrafie[k].Id;
    Mod.CopiaElemento.Strat.Nome = Mod.Stratigrafie[k].Nome;
}

void LeggiProp() {
    const Long e = Mod.ElementoCorrente;
    if (!ElementoValido(e)) return;
    Mod.RiferimentoPalo = 0;
    Mod.CopiaElemento = Mod.Elementi[e];
    if (ElementoAPali(Mod.CopiaElemento)) {
        ImpostaDefaultPali(Mod.CopiaElemento, true);
        Mod.RiferimentoPalo = 1;
    }
    const Long pos = PosizioneStratigrafia(Mod.CopiaElemento.Strat.Id);
    Mod.StratigrafiaCorrente = pos >= 0 ? pos : 0;
    if (pos < 0) AllineaCopiaStratigrafia();
    CopiaLetta(true);
}

namespace {

// The number of a grid text: a plain number (comma or point) or one with an
// exponent, the whole text; nothing for a word or an empty text, and for a
// value single precision cannot hold.
std::optional<double> NumeroVoce(const std::string& testo) {
    std::optional<double> v = NumeroDigitato(testo);
    if (!v) {
        std::string t = VirgolaInPunto(testo);
        while (!t.empty() && t.front() == ' ') t.erase(t.begin());
        while (!t.empty() && t.back() == ' ') t.pop_back();
        if (!t.empty() && t.front() == '+') t.erase(t.begin());
        double x = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), x);
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
        v = x;
    }
    if (!std::isfinite(*v) || !std::isfinite(static_cast<Single>(*v))) return std::nullopt;
    return v;
}

// The caption number of a text item.
Integer DidascaliaVoce(int id) {
    switch (id) {
        case 2: return 3;
        case 7: return 17;
        case 8: return 18;
        case 9: return 19;
        case 10: return 21;
        case 11: return 22;
        case 24: return 29;
        case 25: return 30;
        case 26: return 31;
        case 27: return 9;
        default: return 0;
    }
}

// The physical range of a text item, nullptr when it has none.
const IntervalloFisico* IntervalloVoce(int id) {
    if (id == 2 || id == 7 || id == 8 || id == 9) return &kIntervalloLunghezzaElemento;
    if (id == 10) return &kIntervalloModuloPalo;
    if (id == 11) return &kIntervalloPesoPaloDigitato;
    return nullptr;
}

// What a text item admits, in the program's language.
std::string AmmessoVoce(int id) {
    const bool en = lavoro.LinguaInglese != 0;
    if (id == 2 || id == 7 || id == 8 || id == 9) return IntervalloAmmesso(kIntervalloLunghezzaElemento);
    if (id == 27) return en ? "allowed above 0 up to 2147483647" : "ammesso oltre 0 fino a 2147483647";
    if (id == 10) return IntervalloAmmesso(kIntervalloModuloPalo);
    if (id == 11) return IntervalloAmmesso(kIntervalloPesoPaloDigitato);
    return en ? "allowed above 0" : "ammesso oltre 0";
}

}  // namespace

DopoModifica ConvalidaVoce(int id, std::string& testo) {
    std::string rifiuto;
    return ConvalidaVoce(id, testo, rifiuto);
}

DopoModifica ConvalidaVoce(int id, std::string& testo, std::string& rifiuto) {
    rifiuto.clear();
    Elemento& c = Mod.CopiaElemento;
    if (Vincolo(c, id) == nullptr && id != 27 && Campo(c, id) == nullptr) return DopoModifica::Niente;
    // The item's own text confirmed as the grid shows it is nothing typed:
    // the value stays whole (the text shows it rounded to its decimals).
    if (testo == TestoVoce(id)) return DopoModifica::Niente;
    // A word or an empty text is no value: refused, never read as 0.
    const std::optional<double> numero = Vincolo(c, id) != nullptr ? std::optional<double>(0.0) : NumeroVoce(testo);
    const double v = numero ? *numero : NAN;
    bool accettato = false;
    DopoModifica dopo = DopoModifica::Niente;
    if (!std::isfinite(v)) {
        accettato = false;
    } else if (Long* vincolo = Vincolo(c, id)) {
        *vincolo = Verita(testo) ? 1 : 0;
        accettato = true;
    } else if (id == 27) {
        // The integer part; a value beyond the field is refused.
        if (v > 0 && v < 2147483648.0) {
            c.Gruppo = static_cast<Long>(std::floor(v));
            accettato = true;
        }
    } else if (Single* campo = Campo(c, id)) {
        const bool positivo = id == 10 || id == 11 || id >= 24;
        // The lengths (depth, bulb, free length) and the pile material
        // within their physical ranges.
        const IntervalloFisico* intervallo = IntervalloVoce(id);
        if ((positivo ? v > 0 : v >= 0) && (intervallo == nullptr || NelIntervallo(*intervallo, v))) {
            *campo = static_cast<Single>(v);
            accettato = true;
            if (id == 2) dopo = DopoModifica::Aggiorna;
        }
    } else {
        return DopoModifica::Niente;
    }
    if (!accettato) {
        // The item's own text left as it was is nothing typed: no message.
        const std::string mostrato = TestoVoce(id);
        if (testo != mostrato) rifiuto = CampoNonValido(TextPanel(DidascaliaVoce(id)), testo, AmmessoVoce(id));
        testo = mostrato;
    }
    return dopo;
}

DopoModifica CambiaVoce(int id, int numero) {
    Elemento& c = Mod.CopiaElemento;
    switch (id) {
        case 1: {
            if (numero < 0 || numero >= Mod.NumStratigrafie || numero > Mod.Stratigrafie.limite())
                return DopoModifica::Niente;
            Mod.StratigrafiaCorrente = numero;
            AllineaCopiaStratigrafia();
            return DopoModifica::Aggiorna;
        }
        case 3: c.TipoPalo = numero; return DopoModifica::Ricostruisci;
        case 5: c.TipoIniezione = numero; return DopoModifica::Ricostruisci;
        case 6: c.TipoTerreno = numero; return DopoModifica::Ricostruisci;
        case 28: c.VincoloTesta = numero; return DopoModifica::Ricostruisci;
        default: return DopoModifica::Niente;
    }
}

DopoModifica PremiPulsante(int id) {
    Elemento& c = Mod.CopiaElemento;
    const double d = c.DiametroPalo;
    if (id == 7) {
        const bool coesivo = c.TipoTerreno == 1;
        if (c.TipoIniezione == 3)
            c.DiametroBulbo = static_cast<Single>((coesivo ? 1.8 : 1.5) * d);
        else if (c.TipoIniezione == 2)
            c.DiametroBulbo = static_cast<Single>((coesivo ? 1.2 : 1.15) * d);
        return DopoModifica::Ricostruisci;
    }
    if (id != 24) return DopoModifica::Niente;
    const std::string tipo = Maiuscolo(c.Tipo.rifilato());
    const double sx = c.InterasseX, sy = c.InterasseY;
    // The angle of the pile diameter seen over the spacing, in degrees; none
    // for a spacing or diameter that is not positive.
    const auto theta = [d](double s) -> double {
        if (!(s > 0) || !(d > 0)) return NAN;
        return std::atan(d / s) / 0.017453292519943278;
    };
    double eff = NAN;
    if (tipo == "PAL" || tipo == "PLP 4") {
        eff = 1;
    } else if (tipo == "PLP 5") {
        eff = 1 - (theta(sx) / 90) / 2;
    } else if (tipo == "PLP 6") {
        eff = 1 - 0.00705 * theta(sx);
    } else if (tipo == "PLP 7") {
        eff = 1 - theta(std::min(2 * sx, sy)) / 90;
    } else if (tipo == "PLP 8") {
        eff = 1 - 0.01085 * theta(std::min({2 * sx, sy, std::sqrt(sx * sx + sy * sy)}));
    } else if (tipo == "PLP 9") {
        eff = 1 - 0.01085 * theta(sx);
    } else if (tipo == "PLP 10") {
        eff = 1 - (theta(std::min(2 * sx, sy)) / 90) * 1.16666666;
    }
    if (std::isfinite(eff)) c.EffGruppoV = static_cast<Single>(eff);
    return DopoModifica::Ricostruisci;
}

bool SettaRiferimento() {
    if (!CopiaDelModello()) return false;
    Mod.RiferimentoProprieta = -1;
    return true;
}

std::string TestoAvvisoApplica() {
    if (Mod.LinguaInglese != 0)
        return "The geometric values that were changed will not be transferred to Strutix.\r"
               "To keep those values in the model, go back\r"
               "to the 'Data input' context of Strutix and make the changes there.";
    return "I valori geometrici che sono stati modificati non saranno strasferiti a Strutix.\r"
           "Se si vuole che tali valori vengano salvati nel modello, \xc3\xa8 necessario ritornare\r"
           "nel contesto 'Introduzione dati' di Strutix per effettuare le modifiche desiderate.";
}

bool RiallineaStratigrafiaCopia() {
    Stratigrafia& c = Mod.CopiaElemento.Strat;
    Long pos = PosizioneStratigrafia(c.Id);
    if (pos < 0 && ElementoValido(Mod.ElementoCorrente))
        pos = PosizioneStratigrafia(Mod.Elementi[Mod.ElementoCorrente].Strat.Id);
    if (pos < 0 && Mod.NumStratigrafie >= 1 && Mod.Stratigrafie.limite() >= 0) pos = 0;
    if (pos < 0) return CopiaDelModello();
    c = Mod.Stratigrafie[pos];
    Mod.StratigrafiaCorrente = pos;
    return CopiaDelModello();
}

namespace {

// The properties the panel edits, as a run reads them.
bool ProprietaUguali(const Elemento& a, const Elemento& b) {
    return a.QuotaBase == b.QuotaBase && a.Strat == b.Strat && a.TipoPalo == b.TipoPalo &&
           a.DatoPalo2 == b.DatoPalo2 && a.TipoIniezione == b.TipoIniezione && a.TipoTerreno == b.TipoTerreno &&
           a.DatoPalo1 == b.DatoPalo1 && a.SvincoloTesta == b.SvincoloTesta && a.VincoloPiedeRot == b.VincoloPiedeRot &&
           a.VincoloPiedeOriz == b.VincoloPiedeOriz && a.VincoloPiedeVert == b.VincoloPiedeVert &&
           a.EPalo == b.EPalo && a.PesoPalo == b.PesoPalo && a.EffGruppoV == b.EffGruppoV &&
           a.EffGruppoC == b.EffGruppoC && a.EffGruppoT == b.EffGruppoT && a.TrattoSvettante == b.TrattoSvettante &&
           a.DiametroBulbo == b.DiametroBulbo && a.LunghezzaBulbo == b.LunghezzaBulbo && a.Gruppo == b.Gruppo &&
           a.VincoloTesta == b.VincoloTesta;
}

}  // namespace

Famiglie FamiglieElemento(const Elemento& e) {
    if (ElementoAPali(e)) return {Famiglia::PortanzaPali, Famiglia::CedimentiPali, Famiglia::WinklerPali};
    return {Famiglia::PortanzaSup, Famiglia::CedimentiSup, Famiglia::WinklerSup};
}

bool Applica() {
    if (!CopiaDelModello() || !ElementoValido(Mod.ElementoCorrente)) return false;
    // The element stands on a stratigraphy that exists, with its header as
    // the stratigraphy carries it (water level, layer and soil counts).
    RiallineaStratigrafiaCopia();
    Elemento& e = Mod.Elementi[Mod.ElementoCorrente];
    // The copy of a pile element was read with its defaults filled (a 0
    // pile type, option, injection or soil shown as 1): the element is
    // compared as the panel read it, so that a value the panel only filled
    // in is no change. A real change writes the copy whole, defaults
    // included, as the panel showed them.
    Elemento letto = e;
    if (ElementoAPali(letto)) ImpostaDefaultPali(letto, true);
    // The element's stratigraphy is the one its Id names, as that holds it
    // now: a copy of the header that lags behind it is no change of the
    // element, and it follows the stratigraphy.
    const Long pos = PosizioneStratigrafia(letto.Strat.Id);
    if (pos >= 0) letto.Strat = Mod.Stratigrafie[pos];
    if (ProprietaUguali(letto, Mod.CopiaElemento)) {
        e.Strat = letto.Strat;
        return true;  // nothing changed: nothing cleared, nothing said
    }
    e = Mod.CopiaElemento;
    if (Mod.ModoInterazione == 3)
        MostraMessaggio(TestoAvvisoApplica(), Mod.LinguaInglese != 0 ? "WARNING!" : "ATTENZIONE!", Icona::Avviso);
    ConfermaModifica(FamiglieElemento(e), kProprietaElemento);
    return true;
}

}  // namespace vantora::ui
