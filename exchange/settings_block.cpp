#include "exchange/settings_block.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/combinations.h"
#include "core/model.h"
#include "core/physical_ranges.h"
#include "core/settings.h"
#include "core/settings_fields.h"
#include "core/setting_factors.h"
#include "exchange/strat_block.h"

namespace vantora {

namespace {

// --- Old binary runs -------------------------------------------------------

// One value of an old run with the rule by which it is taken. A real that is
// not a finite number never replaces a setting.
class RunBinario {
public:
    explicit RunBinario(LettoreBinario& r) : r_(r) {}

    void NonZero(Long& dest) {
        const Long v = r_.LeggiLong();
        if (v != 0) dest = v;
    }
    void NonZero(Single& dest) {
        const Single v = r_.LeggiSingle();
        if (std::isfinite(v) && v != 0) dest = v;
    }
    void NonZero(Integer& dest) {
        const long record = r_.Record();
        const std::size_t pos = r_.Posizione();
        const Long v = r_.LeggiLong();
        if (v == 0) return;
        if (v < -32768 || v > 32767) {
            const std::string d = "valore " + std::to_string(v) + " fuori dai limiti di un intero a 16 bit";
            if (r_.PerRecord()) throw ErroreLetturaBinaria(r_.Nome(), record, true, d);
            throw ErroreLetturaBinaria(r_.Nome(), static_cast<long>(pos), false, d);
        }
        dest = static_cast<Integer>(v);
    }
    // A factor a calculation divides by: any finite value but 0 (a value not
    // set, which keeps the current setting) is taken as stored; outside its
    // range it is noted with its place and name.
    void Fattore(Single& dest, const IntervalloFisico& intervallo, const std::string& nome) {
        const long record = r_.Record();
        const std::size_t pos = r_.Posizione();
        const Single v = r_.LeggiSingle();
        if (!std::isfinite(v) || v == 0) return;
        dest = v;
        if (NelIntervallo(intervallo, v)) return;
        const std::string luogo = "File " + r_.Nome() + (r_.PerRecord() ? ", record " : ", byte ") +
                                  std::to_string(r_.PerRecord() ? record : static_cast<long>(pos));
        NotaAvvisoLettura(AvvisoFattoreLetto(luogo, intervallo, v, nome));
    }
    void ComeMemorizzato(Single& dest) {
        const Single v = r_.LeggiSingle();
        if (std::isfinite(v)) dest = v;
    }
    void TraZeroEUno(Single& dest) {
        const Single v = r_.LeggiSingle();
        if (v >= 0 && v <= 1) dest = v;
    }
    void OltreZeroFinoAUno(Single& dest) {
        const Single v = r_.LeggiSingle();
        if (v > 0 && v <= 1) dest = v;
    }
    // A value taken only when it is `modulo` or its opposite.
    void Modulo(Long& dest, Long modulo) {
        const Long v = r_.LeggiLong();
        if (v == modulo || v == -modulo) dest = v;
    }
    void Ignora() { (void)r_.Leggi32(); }

private:
    LettoreBinario& r_;
};

// Reads value `k` of row `c` from an old run by the row's rule.
void LeggiValoreRun(RunBinario& b, const CampoImpostazioni& c, int k, Integer flag) {
    const PrimoValore v = ValoreCampo(c, k);
    switch (c.regola) {
        case RegolaBinaria::NonZero:
            std::visit(
                [&](auto x) {
                    if constexpr (std::is_same_v<decltype(x), Long*> || std::is_same_v<decltype(x), Integer*> ||
                                  std::is_same_v<decltype(x), Single*>)
                        b.NonZero(*x);
                },
                v);
            break;
        case RegolaBinaria::Fattore:
            if (const IntervalloFisico* intervallo = IntervalloValore(c, k))
                b.Fattore(*std::get<Single*>(v), *intervallo, NomeValore(c, k));
            else
                b.NonZero(*std::get<Single*>(v));
            break;
        case RegolaBinaria::ComeMemorizzato: b.ComeMemorizzato(*std::get<Single*>(v)); break;
        case RegolaBinaria::SoloFlagZero:
            if (flag == 0) b.ComeMemorizzato(*std::get<Single*>(v));
            break;
        case RegolaBinaria::TraZeroEUno: b.TraZeroEUno(*std::get<Single*>(v)); break;
        case RegolaBinaria::OltreZeroFinoAUno: b.OltreZeroFinoAUno(*std::get<Single*>(v)); break;
        case RegolaBinaria::ModuloDieci: b.Modulo(*std::get<Long*>(v), 10); break;
        case RegolaBinaria::ModuloUno: b.Modulo(*std::get<Long*>(v), 1); break;
    }
}

// Reads positions `da` to `a` of an old run; a position that carries no
// setting is read and dropped.
void LeggiRun(RunBinario& b, RunBinaria run, int da, int a, Integer flag) {
    const auto campi = CampiImpostazioni();
    for (int posizione = da; posizione <= a; ++posizione) {
        bool letta = false;
        for (const CampoImpostazioni& c : campi) {
            if (c.run != run || posizione < c.posizione || posizione >= c.posizione + c.n) continue;
            LeggiValoreRun(b, c, posizione - c.posizione, flag);
            letta = true;
            break;
        }
        if (!letta) b.Ignora();
    }
}

// --- Text block ------------------------------------------------------------

// The text of value `k` of row `c` as the block writes it; `kh`, when
// given, in place of KhUtente.
std::string TestoBlocco(const CampoImpostazioni& c, int k, const Single* kh) {
    if (c.forma == FormaBlocco::Marca) return c.nome;
    const int decimali = DecimaliBlocco(c.forma);
    if (c.costante)
        return c.forma == FormaBlocco::Intero ? CampoIntero(static_cast<long long>(c.valoreCostante))
                                              : CampoReale(c.valoreCostante, decimali);
    if (kh != nullptr && std::string_view(c.nome) == "KhUtente") return CampoReale(static_cast<double>(*kh), decimali);
    return std::visit(
        [&](auto x) -> std::string {
            if constexpr (std::is_same_v<decltype(x), const std::string*>)
                return TestoRigaDaScrivere(*x);
            else if constexpr (std::is_same_v<decltype(x), std::monostate>)
                return {};
            else if (c.forma == FormaBlocco::Intero)
                return CampoIntero(static_cast<long long>(*x));
            else
                return CampoReale(static_cast<double>(*x), decimali);
        },
        ValoreCampoLetto(c, k));
}

// Gives row `c` the values a block of an older version lacks, if it has any.
void DaiValoriAssenti(const CampoImpostazioni& c) {
    if (c.seAssente == nullptr) return;
    for (int k = 0; k < c.n; ++k) *std::get<Single*>(ValoreCampo(c, k)) = c.seAssente[k];
}

// The line of the item just read: "File stra.geo, riga 12".
std::string LuogoRiga(const LettoreItem& r) {
    return "File " + r.Nome() + (Mod.LinguaInglese != 0 ? ", line " : ", riga ") +
           std::to_string(r.RigaUltimoItem());
}

// Reads row `c` from a block of version `v`.
void LeggiCampoBlocco(LettoreItem& r, const CampoImpostazioni& c, Integer v) {
    if (v < c.daVersione) {
        if (c.segnapostoDa > 0 && v >= c.segnapostoDa) (void)r.LeggiDouble();
        DaiValoriAssenti(c);
        return;
    }
    if (c.forma == FormaBlocco::Marca) {
        r.SaltaRiga();
        return;
    }
    if (c.forma == FormaBlocco::Testo) {
        // A file name: read whole, so a comma in it stays.
        *std::get<std::string*>(c.primo) = LeggiTestoRiga(r);
        return;
    }
    for (int k = 0; k < c.n; ++k) {
        std::visit(
            [&](auto x) {
                if constexpr (std::is_same_v<decltype(x), std::monostate>)
                    (void)r.LeggiDouble();  // a written constant, dropped
                else if constexpr (std::is_same_v<decltype(x), Long*>)
                    *x = r.LeggiLong();
                else if constexpr (std::is_same_v<decltype(x), Integer*>)
                    *x = r.LeggiInteger();
                else if constexpr (std::is_same_v<decltype(x), Single*>) {
                    *x = r.LeggiSingle();
                    // A factor a calculation divides by: taken as stored
                    // outside its range too (the job may never use it), and
                    // noted with the line it stands on; the runs that use it
                    // refuse to start.
                    const IntervalloFisico* intervallo = IntervalloValore(c, k);
                    if (intervallo != nullptr && !NelIntervallo(*intervallo, *x))
                        NotaAvvisoLettura(AvvisoFattoreLetto(LuogoRiga(r), *intervallo, *x, NomeValore(c, k)));
                }
            },
            ValoreCampo(c, k));
    }
}

// Reads the rows of block lines `da` to `a`.
void LeggiRighe(LettoreItem& r, Integer v, int da, int a) {
    for (const CampoImpostazioni& c : CampiImpostazioni())
        if (c.forma != FormaBlocco::Assente && c.riga >= da && c.riga <= a) LeggiCampoBlocco(r, c, v);
}

const CampoImpostazioni& Campo(std::string_view nome) {
    for (const CampoImpostazioni& c : CampiImpostazioni())
        if (nome == c.nome) return c;
    throw std::logic_error("settings field not in the table: " + std::string(nome));
}

}  // namespace

Single KhDiScambio(const Impostazioni& p) {
    if (p.KhUtente != 0) return p.KhUtente;
    return p.EffettiInerziali != 0 ? p.KhModello : 0.0f;
}

void ScriviDatiGenerali(FileTesto& f, DestinazioneBlocco destinazione) {
    const Impostazioni& p = Imp;
    const bool scambio = destinazione == DestinazioneBlocco::StraGeo;
    const Single kh = KhDiScambio(p);
    int riga = 0;
    std::vector<std::string> campi;
    for (const CampoImpostazioni& c : CampiImpostazioni()) {
        if (c.forma == FormaBlocco::Assente) continue;
        for (int k = 0; k < c.n; ++k) {
            const int r = c.riga + (c.perRiga > 0 ? k / c.perRiga : 0);
            if (r != riga && !campi.empty()) {
                f.Zone(campi);
                campi.clear();
            }
            riga = r;
            campi.push_back(TestoBlocco(c, k, scambio ? &kh : nullptr));
        }
    }
    if (!campi.empty()) f.Zone(campi);
    ScriviStratigrafie(f, scambio ? FormaStratigrafie::DiScambio : FormaStratigrafie::ComeNelLavoro);
}

void LeggiDatiGenerali(LettoreItem& r, Integer v, std::vector<Long>* idStratigrafie) {
    Impostazioni& p = Imp;
    LeggiRighe(r, v, 1, 3);
    if (p.FormatoImmagine > 1) p.FormatoImmagine = 1;
    LeggiRighe(r, v, 4, 96);
    if (p.ClasseDuttilita == 2) p.GammaRD = 1.0f;
    LeggiRighe(r, v, 97, 99);
    p.KhDaModello = 1;
    LeggiRighe(r, v, 100, 104);
    if (p.KhModello == 0) p.KhModello = p.KhUtente;
    LeggiRighe(r, v, 105, 109);
    // Older blocks carry no transverse factors of their own.
    if (v < 20) FattoriResistenzaDefault();
    LeggiRighe(r, v, 110, 110);
    LeggiStratigrafie(r, idStratigrafie);
}

void LeggiDatiGeneraliBin(LettoreBinario& lettore, Integer flag) {
    RunBinario b(lettore);
    LeggiRun(b, RunBinaria::Impostazioni, 1, 84, flag);
}

void LeggiParametriBin(LettoreBinario& lettore) {
    RunBinario b(lettore);
    LeggiRun(b, RunBinaria::Parametri, 1, 72, 0);
    CombinazioniDefault(Mod.Normativa);
    LeggiRun(b, RunBinaria::Parametri, 73, 84, 0);
    DaiValoriAssenti(Campo("FattoriM1M2"));
}

}  // namespace vantora
