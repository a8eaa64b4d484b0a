#include "exchange/settings_block.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/combinations.h"
#include "core/model.h"
#include "core/physical_ranges.h"
#include "core/setting_factors.h"
#include "core/settings.h"
#include "exchange/strat_block.h"

namespace vantora {

namespace {

// Rows of the pile resistance tables in the order the block carries them:
// R1 static, R1 seismic, R2 static, R2 seismic, R3 static, R3 seismic.
constexpr std::array<int, 6> kRigheBlocco = {1, 4, 2, 5, 3, 6};

// Six M1/M2 factors that older blocks and the old parameter run do not carry.
constexpr std::array<Single, 7> kFattoriM1M2Fissi = {0, 1.0f, 1.25f, 1.0f, 1.25f, 1.0f, 1.4f};

const char* const kMarcaCedimenti = "// flag cedimenti //";
const char* const kMarcaStratigrafia = "// STRATIGRAFIA //";

std::string I(long long v) { return CampoIntero(v); }
std::string D(double v, int decimali) { return CampoReale(v, decimali); }
std::string D6(double v) { return CampoReale(v, 6); }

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
    // A factor a calculation divides by: taken only inside its range (a 0,
    // a negative or a value beyond any code keeps the current setting).
    void Fattore(Single& dest) {
        const Single v = r_.LeggiSingle();
        if (NelIntervallo(kIntervalloFattoreParziale, v)) dest = v;
    }
    // A column of the pile tables: the factors (1 to 5) as factors, the
    // carried critical-load column (6) by the non-zero rule.
    void Colonna(Single& dest, int colonna) {
        if (colonna <= 5)
            Fattore(dest);
        else
            NonZero(dest);
    }
    void ComeMemorizzato(Single& dest) {
        const Single v = r_.LeggiSingle();
        if (std::isfinite(v)) dest = v;
    }
    void TraZeroEUno(Single& dest) {
        const Single v = r_.LeggiSingle();
        if (v >= 0 && v <= 1) dest = v;
    }
    void Ignora() { (void)r_.Leggi32(); }
    Long Long32() { return r_.LeggiLong(); }
    Single Reale() { return r_.LeggiSingle(); }

private:
    LettoreBinario& r_;
};

}  // namespace

// --- Text block ----------------------------------------------------------------

void ScriviDatiGenerali(FileTesto& f) {
    Impostazioni& p = Imp;
    f.Riga(Mod.NomeArchivioStratigrafie);                                                  // 1
    f.Riga(I(p.IndiceUnitaLunghezza));                                                     // 2
    f.Riga(I(p.FormatoImmagine));                                                          // 3
    f.Riga(I(p.IndiceUnitaForza));                                                         // 4
    f.Riga(I(p.IndiceUnitaLunghezzaScambio));                                              // 5
    f.Riga(I(p.IndiceUnitaForzaScambio));                                                  // 6
    f.Zone({I(p.TeoriaPortanza), I(p.TeoriaRoccia), I(10)});                               // 7
    f.Zone({D6(p.RiduzioneLunghezzaPlatea), D6(p.RiduzioneBasePlatea)});                   // 8
    f.Zone({D6(p.CoeffCa), D6(p.CoeffDelta), D6(p.FrazioneSpintaPassiva)});                // 9
    f.Zone({I(p.Alfa1Hansen), I(p.Alfa2Hansen)});                                          // 10
    f.Zone({D6(p.FcStatico), D6(p.FqStatico), D6(p.FgStatico)});                           // 11
    f.Zone({D6(p.M2TanFiStatico), D6(p.M2CStatico), D6(p.M2CuStatico)});                   // 12
    f.Zone({D6(p.FSCaricoApplicatoWinkler), I(p.CriterioProfonditaWinkler),
            D6(p.PercStatoTensionaleWinkler)});                                            // 13
    for (Long v : p.FattoriAttivi) f.Riga(I(v));                                           // 14-19
    f.Riga(kMarcaCedimenti);                                                               // 20
    f.Zone({I(p.MetodoTensioni), I(p.PrecisioneIntegrazione), I(p.CriterioSpessoreDeformabile)});  // 21
    f.Zone({D6(p.SpessoreDeformabileImposto), D6(p.PercSpessoreDeformabile)});             // 22
    f.Zone({I(p.MetodoCedimenti), I(p.SovrapposizioneBulbi), I(p.RiservatoCedimenti)});    // 23
    f.Zone({I(p.OpzioneAssialePali), I(p.OpzioneAssialeMicropali), I(p.MetodoPuntaPali), I(p.TeoriaRocciaPali),
            I(p.RiduzioneKishida), I(p.RiduzioneVesic)});                                  // 24
    f.Zone({D6(p.FcSismico), D6(p.FqSismico), D6(p.FgSismico)});                           // 25
    f.Zone({D6(p.M2TanFiSismico), D6(p.M2CSismico), D6(p.M2CuSismico)});                   // 26
    f.Riga(D6(p.MoltiplicatoreBaseWinkler));                                               // 27
    f.Riga(D6(p.FSPuntaWinklerPali));                                                      // 28
    f.Riga(D6(p.FSLateraleWinklerPali));                                                   // 29
    f.Riga(I(p.CriterioProfonditaWinklerPali));                                            // 30
    f.Riga(D6(p.PercStatoTensionaleWinklerPali));                                          // 31
    f.Riga(D6(p.ProfonditaImpostaWinklerPali));                                            // 32
    f.Riga(I(p.MetodoKoPali));                                                             // 33
    f.Riga(I(p.RiservatoPali1));                                                           // 34
    f.Riga(I(p.CriterioSpessoreDeformabilePali));                                          // 35
    f.Riga(D6(p.PercSpessoreDeformabilePali));                                             // 36
    f.Riga(D6(p.SpessoreDeformabileImpostoPali));                                          // 37
    f.Riga(I(p.SovrapposizioneBulbiPali));                                                 // 38
    f.Riga(I(p.RiservatoPali2));                                                           // 39
    f.Riga(I(p.RiservatoPali3));                                                           // 40
    f.Riga(D6(p.PercCaricoNettoCompensata));                                               // 41
    f.Riga(I(p.ApproccioProgetto));                                                        // 42
    f.Zone({D6(p.R1Portanza), D6(p.R2Portanza), D6(p.R3Portanza)});                        // 43
    f.Zone({D6(p.R1Scorrimento), D6(p.R2Scorrimento), D6(p.R3Scorrimento)});               // 44
    // A coefficient left at 0 takes the one that the last bearing calculation
    // used, in the settings too.
    if (p.KhUtente == 0) p.KhUtente = Imp.KhEffettiInerziali;
    f.Riga(D6(p.KhUtente));                                                                // 45
    if (p.FiPianoFondazione == 0) p.FiPianoFondazione = Imp.FiEffettiInerziali;
    f.Riga(I(p.FiPianoFondazione));                                                        // 46
    f.Riga(I(p.RiservatoInerziali));                                                       // 47
    f.Riga(D6(0));                                                                         // 48
    for (const auto& riga : p.SicurezzaPaliTA) {                                           // 49-52
        f.Zone({D6(riga[1]), D6(riga[2]), D6(riga[3])});
        f.Zone({D6(riga[4]), D6(riga[5]), D6(riga[6])});
    }
    for (int tabella = 1; tabella <= 2; ++tabella) {                                      // 53-76
        for (int r : kRigheBlocco) {
            const auto& c = p.CoeffResistenzaPali[tabella][r];
            f.Zone({D6(c[1]), D6(c[2]), D6(c[3])});
            f.Zone({D6(c[4]), D6(c[5]), D6(c[6])});
        }
    }
    f.Zone({D(p.R3PortanzaBisN2, 2), D(p.R1PortanzaN2, 2), D(p.R2PortanzaN2, 2), D(p.R3PortanzaN2, 2)});  // 77
    f.Zone({D(p.R1ScorrimentoN2, 2), D(p.R2ScorrimentoN2, 2), D(p.R3ScorrimentoN2, 2)});                  // 78
    for (int tabella = 3; tabella <= 4; ++tabella) {                                      // 79-90
        for (int r : kRigheBlocco) {
            const auto& c = p.CoeffResistenzaPali[tabella][r];
            f.Zone({D6(c[1]), D6(c[2]), D6(c[3]), D6(c[4])});
        }
    }
    f.Riga(I(Mod.Normativa));                                                              // 91
    f.Riga(I(p.RiservatoNormativa));                                                       // 92
    f.Riga(I(p.MaterialeEsistente));                                                       // 93
    f.Riga(I(p.ClasseDuttilita));                                                          // 94
    f.Zone({D6(p.FattoreQx), D6(p.FattoreQy), D6(p.FattoreQz)});                           // 95
    f.Riga(D6(p.GammaRD));                                                                 // 96
    f.Riga(I(p.ZonaSismica));                                                              // 97
    f.Riga(D(p.FattoreCorrelazioneAssiale, 2));                                            // 98
    // RiservatoK is an integer setting carried with two decimals.
    f.Zone({I(p.KhDaModello), D(p.KWinklerMax, 2), D(p.RiservatoK, 2)});                   // 99
    {
        std::vector<std::string> m;
        for (int k = 1; k <= 6; ++k) m.push_back(D(p.FattoriM1M2[k], 4));
        f.Zone(m);                                                                         // 100
    }
    f.Riga(I(p.MetodoKs));                                                                 // 101
    f.Riga(D(p.CoeffAKsTrivellati, 2));                                                    // 102
    f.Riga(D(p.CoeffAKsInfissi, 2));                                                       // 103
    f.Riga(D6(p.KhModello));                                                               // 104
    f.Zone({D(p.CoeffResistenzaLaterale, 3), D(p.R3PortanzaBis, 3)});                      // 105
    f.Zone({D(p.CoeffCuBroms, 2), D(p.CoeffPassivaBroms, 2)});                             // 106
    f.Zone({I(p.ControlloPlastico), I(p.IpotesiPaloCorto), I(p.IpotesiPaloIntermedio),
            I(p.IpotesiPaloLungo)});                                                       // 107
    f.Zone({I(p.VincoliRigidiPiede), I(p.CoesioneDrenataPassiva), I(p.MetodoRotazioneRigida),
            I(p.EscludiEccentricita), I(p.MomentoUltimoFlessione), I(p.GerarchiaIpotesi)});  // 108
    f.Riga(D(p.FattoreCorrelazioneTrasversale, 2));                                        // 109
    f.Riga(kMarcaStratigrafia);                                                            // 110
    ScriviStratigrafie(f);
}

void LeggiDatiGenerali(LettoreItem& r, Integer v, std::vector<Long>* idStratigrafie) {
    Impostazioni& p = Imp;
    const auto L = [&](Long& d) { d = r.LeggiLong(); };
    const auto N = [&](Integer& d) { d = r.LeggiInteger(); };
    const auto S = [&](Single& d) { d = r.LeggiSingle(); };
    // A factor a calculation divides by: refused outside its range, naming
    // the line it stands on.
    const auto Fuori = [&](const std::string& causa) { throw ErroreLettura(r.Nome(), r.RigaUltimoItem(), causa); };
    const auto F = [&](const char* codice) {
        const FattoreImpostazioni* f = FattoreDaCodice(codice);
        Single& d = p.*(f->campo);
        d = r.LeggiSingle();
        if (std::string causa = FattoreFuoriIntervallo(*f, p); !causa.empty()) Fuori(causa);
    };
    const auto FP = [&](int tabella, int riga, int colonna) {
        Single& d = p.CoeffResistenzaPali[static_cast<std::size_t>(tabella)][static_cast<std::size_t>(riga)]
                                         [static_cast<std::size_t>(colonna)];
        d = r.LeggiSingle();
        // The critical-load column is carried, never divided by.
        if (colonna <= 5 && !NelIntervallo(kIntervalloFattoreParziale, d))
            Fuori(FuoriIntervallo(kIntervalloFattoreParziale, d, NomeCoeffResistenzaPali(tabella, riga, colonna)));
    };
    const auto FT = [&](int riga, int colonna) {
        Single& d = p.SicurezzaPaliTA[static_cast<std::size_t>(riga)][static_cast<std::size_t>(colonna)];
        d = r.LeggiSingle();
        if (colonna <= 5 && !NelIntervallo(kIntervalloFattoreParziale, d))
            Fuori(FuoriIntervallo(kIntervalloFattoreParziale, d, NomeSicurezzaPaliTA(riga, colonna)));
    };

    // The archive name is a file name: read whole, so a comma in it stays.
    Mod.NomeArchivioStratigrafie = LeggiTestoRiga(r);                                      // 1
    L(p.IndiceUnitaLunghezza);                                                             // 2
    L(p.FormatoImmagine);                                                                  // 3
    if (p.FormatoImmagine > 1) p.FormatoImmagine = 1;
    L(p.IndiceUnitaForza);                                                                 // 4
    L(p.IndiceUnitaLunghezzaScambio);                                                      // 5
    L(p.IndiceUnitaForzaScambio);                                                          // 6
    L(p.TeoriaPortanza);                                                                   // 7
    L(p.TeoriaRoccia);
    L(p.OpzioneRiservata);
    S(p.RiduzioneLunghezzaPlatea);                                                         // 8
    S(p.RiduzioneBasePlatea);
    S(p.CoeffCa);                                                                          // 9
    S(p.CoeffDelta);
    S(p.FrazioneSpintaPassiva);
    L(p.Alfa1Hansen);                                                                      // 10
    L(p.Alfa2Hansen);
    F("FcStatico");                                                                        // 11
    F("FqStatico");
    F("FgStatico");
    F("M2TanFiStatico");                                                                   // 12
    F("M2CStatico");
    F("M2CuStatico");
    F("FSCaricoApplicatoWinkler");                                                         // 13
    L(p.CriterioProfonditaWinkler);
    S(p.PercStatoTensionaleWinkler);
    for (Long& f : p.FattoriAttivi) L(f);                                                  // 14-19
    r.SaltaRiga();                                                                         // 20
    L(p.MetodoTensioni);                                                                   // 21
    L(p.PrecisioneIntegrazione);
    L(p.CriterioSpessoreDeformabile);
    S(p.SpessoreDeformabileImposto);                                                       // 22
    S(p.PercSpessoreDeformabile);
    L(p.MetodoCedimenti);                                                                  // 23
    L(p.SovrapposizioneBulbi);
    L(p.RiservatoCedimenti);
    L(p.OpzioneAssialePali);                                                               // 24
    L(p.OpzioneAssialeMicropali);
    L(p.MetodoPuntaPali);
    L(p.TeoriaRocciaPali);
    L(p.RiduzioneKishida);
    L(p.RiduzioneVesic);
    F("FcSismico");                                                                        // 25
    F("FqSismico");
    F("FgSismico");
    F("M2TanFiSismico");                                                                   // 26
    F("M2CSismico");
    F("M2CuSismico");
    S(p.MoltiplicatoreBaseWinkler);                                                        // 27
    S(p.FSPuntaWinklerPali);                                                               // 28
    S(p.FSLateraleWinklerPali);                                                            // 29
    L(p.CriterioProfonditaWinklerPali);                                                    // 30
    S(p.PercStatoTensionaleWinklerPali);                                                   // 31
    S(p.ProfonditaImpostaWinklerPali);                                                     // 32
    L(p.MetodoKoPali);                                                                     // 33
    L(p.RiservatoPali1);                                                                   // 34
    L(p.CriterioSpessoreDeformabilePali);                                                  // 35
    S(p.PercSpessoreDeformabilePali);                                                      // 36
    S(p.SpessoreDeformabileImpostoPali);                                                   // 37
    L(p.SovrapposizioneBulbiPali);                                                         // 38
    L(p.RiservatoPali2);                                                                   // 39
    L(p.RiservatoPali3);                                                                   // 40
    S(p.PercCaricoNettoCompensata);                                                        // 41
    N(p.ApproccioProgetto);                                                                // 42
    F("R1Portanza");                                                                       // 43
    F("R2Portanza");
    F("R3Portanza");
    F("R1Scorrimento");                                                                    // 44
    F("R2Scorrimento");
    F("R3Scorrimento");
    S(p.KhUtente);                                                                         // 45
    L(p.FiPianoFondazione);                                                                // 46
    L(p.RiservatoInerziali);                                                               // 47
    (void)r.LeggiDouble();                                                                 // 48
    for (int c = 1; c <= 6; ++c) FT(0, c);                                                 // 49-50
    if (v > 15) {                                                                          // 51-52
        for (int c = 1; c <= 6; ++c) FT(1, c);
    }
    for (int tabella = 1; tabella <= 2; ++tabella)                                         // 53-76
        for (int riga : kRigheBlocco)
            for (int c = 1; c <= 6; ++c) FP(tabella, riga, c);
    if (v > 18) {
        F("R3PortanzaBisN2");                                                              // 77
        F("R1PortanzaN2");
        F("R2PortanzaN2");
        F("R3PortanzaN2");
        F("R1ScorrimentoN2");                                                              // 78
        F("R2ScorrimentoN2");
        F("R3ScorrimentoN2");
        for (int tabella = 3; tabella <= 4; ++tabella)                                     // 79-90
            for (int riga : kRigheBlocco)
                for (int c = 1; c <= 4; ++c) FP(tabella, riga, c);
    }
    N(Mod.Normativa);                                                                      // 91
    L(p.RiservatoNormativa);                                                               // 92
    L(p.MaterialeEsistente);                                                               // 93
    L(p.ClasseDuttilita);                                                                  // 94
    S(p.FattoreQx);                                                                        // 95
    S(p.FattoreQy);
    S(p.FattoreQz);
    S(p.GammaRD);                                                                          // 96
    if (p.ClasseDuttilita == 2) p.GammaRD = 1.0f;
    L(p.ZonaSismica);                                                                      // 97
    if (v > 6) F("FattoreCorrelazioneAssiale");                                            // 98
    if (v > 7) {                                                                           // 99
        N(p.KhDaModello);
        S(p.KWinklerMax);
        L(p.RiservatoK);
    }
    p.KhDaModello = 1;
    if (v >= 13) {                                                                         // 100
        for (int k = 1; k <= 6; ++k) S(p.FattoriM1M2[k]);
    } else {
        if (v >= 9) (void)r.LeggiDouble();
        p.FattoriM1M2 = kFattoriM1M2Fissi;
    }
    if (v > 15) {
        N(p.MetodoKs);                                                                     // 101
        S(p.CoeffAKsTrivellati);                                                           // 102
        S(p.CoeffAKsInfissi);                                                              // 103
    } else {
        p.CoeffAKsTrivellati = 1.0f;
        p.CoeffAKsInfissi = 1.0f;
    }
    if (v > 16) S(p.KhModello);                                                            // 104
    if (p.KhModello == 0) p.KhModello = p.KhUtente;
    if (v > 17) {                                                                          // 105
        F("CoeffResistenzaLaterale");
        F("R3PortanzaBis");
    } else {
        p.CoeffResistenzaLaterale = 1.3f;
        p.R3PortanzaBis = 1.8f;
    }
    if (v > 19) {
        S(p.CoeffCuBroms);                                                                 // 106
        S(p.CoeffPassivaBroms);
        N(p.ControlloPlastico);                                                            // 107
        N(p.IpotesiPaloCorto);
        N(p.IpotesiPaloIntermedio);
        N(p.IpotesiPaloLungo);
        N(p.VincoliRigidiPiede);                                                           // 108
        N(p.CoesioneDrenataPassiva);
        N(p.MetodoRotazioneRigida);
        N(p.EscludiEccentricita);
        N(p.MomentoUltimoFlessione);
        N(p.GerarchiaIpotesi);
        F("FattoreCorrelazioneTrasversale");                                               // 109
    } else {
        // Older blocks carry no transverse factors of their own.
        FattoriResistenzaDefault();
    }
    r.SaltaRiga();                                                                         // 110
    LeggiStratigrafie(r, idStratigrafie);
}

// --- Old binary runs -------------------------------------------------------------

void LeggiDatiGeneraliBin(LettoreBinario& lettore, Integer flag) {
    Impostazioni& p = Imp;
    RunBinario b(lettore);
    b.NonZero(p.TeoriaPortanza);                                                           // 1
    b.NonZero(p.TeoriaRoccia);                                                             // 2
    {
        const Long v = b.Long32();                                                         // 3
        if (v == 10 || v == -10) p.OpzioneRiservata = v;
    }
    if (flag == 0) b.ComeMemorizzato(p.RiservatoSuper);                                    // 4
    b.TraZeroEUno(p.RiduzioneLunghezzaPlatea);                                             // 5
    b.TraZeroEUno(p.RiduzioneBasePlatea);                                                  // 6
    b.NonZero(p.CoeffCa);                                                                  // 7
    b.NonZero(p.CoeffDelta);                                                               // 8
    b.ComeMemorizzato(p.FrazioneSpintaPassiva);                                            // 9
    b.NonZero(p.Alfa1Hansen);                                                              // 10
    b.NonZero(p.Alfa2Hansen);                                                              // 11
    b.Fattore(p.FcStatico);                                                                // 12-14
    b.Fattore(p.FqStatico);
    b.Fattore(p.FgStatico);
    b.Fattore(p.M2TanFiStatico);                                                           // 15-17
    b.Fattore(p.M2CStatico);
    b.Fattore(p.M2CuStatico);
    b.Fattore(p.FSCaricoApplicatoWinkler);                                                 // 18
    b.NonZero(p.CriterioProfonditaWinkler);                                                // 19
    {
        // The stress-state fraction of the Winkler depth.
        const Single v = b.Reale();                                                        // 20
        if (v > 0 && v <= 1) p.PercStatoTensionaleWinkler = v;
    }
    for (Long& f : p.FattoriAttivi) {                                                      // 21-26
        const Long v = b.Long32();
        if (v == 1 || v == -1) f = v;
    }
    b.NonZero(p.MetodoTensioni);                                                           // 27-29
    b.NonZero(p.PrecisioneIntegrazione);
    b.NonZero(p.CriterioSpessoreDeformabile);
    b.ComeMemorizzato(p.SpessoreDeformabileImposto);                                       // 30, 31
    b.ComeMemorizzato(p.PercSpessoreDeformabile);
    b.NonZero(p.MetodoCedimenti);                                                          // 32-34
    b.NonZero(p.SovrapposizioneBulbi);
    b.NonZero(p.RiservatoCedimenti);
    for (int c = 1; c <= 6; ++c) b.Colonna(p.SicurezzaPaliTA[0][c], c);                    // 35-40
    for (int c = 1; c <= 6; ++c) b.Colonna(p.CoeffResistenzaPali[1][1][c], c);             // 41-46
    b.NonZero(p.OpzioneAssialePali);                                                       // 47-52
    b.NonZero(p.OpzioneAssialeMicropali);
    b.NonZero(p.MetodoPuntaPali);
    b.NonZero(p.TeoriaRocciaPali);
    b.NonZero(p.RiduzioneKishida);
    b.NonZero(p.RiduzioneVesic);
    b.Fattore(p.FcSismico);                                                                // 53-55
    b.Fattore(p.FqSismico);
    b.Fattore(p.FgSismico);
    b.Fattore(p.M2TanFiSismico);                                                           // 56-58
    b.Fattore(p.M2CSismico);
    b.Fattore(p.M2CuSismico);
    for (int c = 1; c <= 6; ++c) b.Colonna(p.SicurezzaPaliTA[1][c], c);                    // 59-64
    for (int c = 1; c <= 6; ++c) b.Colonna(p.CoeffResistenzaPali[1][4][c], c);             // 65-70
    b.NonZero(p.MoltiplicatoreBaseWinkler);                                                // 71-73
    b.NonZero(p.FSPuntaWinklerPali);
    b.NonZero(p.FSLateraleWinklerPali);
    b.NonZero(p.CriterioProfonditaWinklerPali);                                            // 74
    b.NonZero(p.PercStatoTensionaleWinklerPali);                                           // 75, 76
    b.NonZero(p.ProfonditaImpostaWinklerPali);
    b.NonZero(p.MetodoKoPali);                                                             // 77, 78
    b.NonZero(p.RiservatoPali1);
    b.NonZero(p.CriterioSpessoreDeformabilePali);                                          // 79
    b.NonZero(p.PercSpessoreDeformabilePali);                                              // 80, 81
    b.NonZero(p.SpessoreDeformabileImpostoPali);
    b.NonZero(p.SovrapposizioneBulbiPali);                                                 // 82-84
    b.NonZero(p.RiservatoPali2);
    b.NonZero(p.RiservatoPali3);
}

void LeggiParametriBin(LettoreBinario& lettore) {
    Impostazioni& p = Imp;
    RunBinario b(lettore);
    b.NonZero(p.ApproccioProgetto);                                                        // 1
    b.Fattore(p.R1Portanza);                                                               // 2-4
    b.Fattore(p.R2Portanza);
    b.Fattore(p.R3Portanza);
    b.Fattore(p.R1Scorrimento);                                                            // 5-7
    b.Fattore(p.R2Scorrimento);
    b.Fattore(p.R3Scorrimento);
    b.NonZero(p.KhUtente);                                                                 // 8
    b.NonZero(p.FiPianoFondazione);                                                        // 9
    b.NonZero(p.RiservatoInerziali);                                                       // 10
    b.Ignora();                                                                            // 11
    // Driven piles (table 1): rows R2 static, R2 seismic, R3 static, R3
    // seismic; its R1 rows belong to the settings run.
    for (int riga : {2, 5, 3, 6})                                                          // 12-35
        for (int c = 1; c <= 6; ++c) b.Colonna(p.CoeffResistenzaPali[1][riga][c], c);
    // The other pile types (table 2): every row, R1 to R3, static then seismic.
    for (int riga : {1, 4, 2, 5, 3, 6})                                                    // 36-71
        for (int c = 1; c <= 6; ++c) b.Colonna(p.CoeffResistenzaPali[2][riga][c], c);
    b.NonZero(Mod.Normativa);                                                              // 72
    CombinazioniDefault(Mod.Normativa);
    b.NonZero(p.RiservatoNormativa);                                                       // 73
    b.Ignora();                                                                            // 74, 75
    b.Ignora();
    b.NonZero(p.MaterialeEsistente);                                                       // 76
    b.NonZero(p.ClasseDuttilita);                                                          // 77
    b.NonZero(p.FattoreQx);                                                                // 78-80
    b.NonZero(p.FattoreQy);
    b.NonZero(p.FattoreQz);
    b.Ignora();                                                                            // 81, 82
    b.Ignora();
    b.NonZero(p.GammaRD);                                                                  // 83
    b.NonZero(p.ZonaSismica);                                                              // 84
    p.FattoriM1M2 = kFattoriM1M2Fissi;
}

}  // namespace vantora
