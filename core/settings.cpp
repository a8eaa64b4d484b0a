#include "core/settings.h"
#include "core/settings_defaults.h"

#include <cstddef>
#include <initializer_list>

namespace vantora {

Impostazioni Imp;

namespace {

constexpr Long Colore(Long r, Long g, Long b) { return r + 256 * g + 65536 * b; }

// Rows of the pile resistance tables: R1, R2, R3 static, then seismic.
constexpr int kR1Statico = 1, kR2Statico = 2, kR3Statico = 3;
constexpr int kR1Sismico = 4, kR2Sismico = 5, kR3Sismico = 6;

// Transverse-load factor (column 5) of a row: 1.0 for R1, 1.45 for R2, 1.3
// for R3.
constexpr Single FattoreTrasversale(int riga) {
    switch ((riga - 1) % 3) {
        case 0: return 1.0f;
        case 1: return 1.45f;
        default: return 1.3f;
    }
}

void Riga(int tabella, int riga, std::initializer_list<Single> valori) {
    int colonna = 1;
    for (Single v : valori) Imp.CoeffResistenzaPali[tabella][riga][colonna++] = v;
}

}  // namespace

void DefaultSuperficiali() {
    // Bearing capacity.
    Imp.TeoriaPortanza = 2;  // Vesic
    Imp.TeoriaRoccia = 1;    // Terzaghi
    for (Long& f : Imp.FattoriAttivi) f = 1;
    Imp.Alfa1Hansen = 3;
    Imp.Alfa2Hansen = 4;
    Imp.RiduzioneBasePlatea = 0.2f;
    Imp.RiduzioneLunghezzaPlatea = 0.2f;

    // Sliding.
    Imp.CoeffCa = 8;
    Imp.CoeffDelta = 7;
    Imp.FrazioneSpintaPassiva = 0.5f;
    Imp.CoeffResistenzaLaterale = 1.3f;

    // Safety factors (allowable stresses, SLE) and partial factors.
    Imp.FcStatico = Imp.FqStatico = Imp.FgStatico = 2.5f;
    Imp.FcSismico = Imp.FqSismico = Imp.FgSismico = 3;
    Imp.M2TanFiStatico = 1.25f;
    Imp.M2CStatico = 1.25f;
    Imp.M2CuStatico = 1.4f;
    Imp.M2TanFiSismico = 1.25f;
    Imp.M2CSismico = 1.25f;
    Imp.M2CuSismico = 1.4f;
    Imp.R1Portanza = 1.0f;
    Imp.R2Portanza = 1.8f;
    Imp.R3Portanza = 2.3f;
    Imp.R3PortanzaBis = 1.8f;
    Imp.R1Scorrimento = 1.0f;
    Imp.R2Scorrimento = 1.1f;
    Imp.R3Scorrimento = 1.1f;
    Imp.R1PortanzaN2 = 1.0f;
    Imp.R2PortanzaN2 = 1.4f;
    Imp.R3PortanzaN2 = 1.0f;
    Imp.R1ScorrimentoN2 = 1.0f;
    Imp.R2ScorrimentoN2 = 1.1f;
    Imp.R3PortanzaBisN2 = 1.0f;
    Imp.R3ScorrimentoN2 = 1.0f;

    // Seismic inertial effects.
    Imp.EffettiInerziali = 0;
    Imp.KhDaModello = 1;
    Imp.KhUtente = 0.01f;
    Imp.FiPianoFondazione = 20;
    Imp.ClasseDuttilita = 1;
    Imp.FattoreZc = 1.0f;
    Imp.FattoreZq = 1.0f;

    // Winkler constants.
    Imp.CriterioProfonditaWinkler = 1;
    Imp.PercStatoTensionaleWinkler = 0.2f;  // fraction of the stress state
    Imp.MoltiplicatoreBaseWinkler = 5;
    Imp.FSCaricoApplicatoWinkler = 3;
    Imp.PercCaricoNettoCompensata = 10;  // percent of the limit load
    Imp.KWinklerMax = 10;

    // Settlements (the overlap of the stress bulbs keeps its value).
    Imp.MetodoTensioni = 1;  // Boussinesq
    Imp.PrecisioneIntegrazione = 1;
    Imp.CriterioSpessoreDeformabile = 2;
    Imp.SpessoreDeformabileImposto = 500;
    Imp.PercSpessoreDeformabile = 20;
    Imp.MetodoCedimenti = 2;  // oedometric

    // Carried values.
    Imp.OpzioneRiservata = 10;
    Imp.RiservatoSuper = 0;
}

void DefaultProfonde() {
    // Axial capacity.
    Imp.MetodoPuntaPali = 5;  // Vesic
    Imp.TeoriaRocciaPali = 1;
    Imp.OpzioneAssialePali = 1;
    Imp.OpzioneAssialeMicropali = 1;
    Imp.RiduzioneVesic = 0;
    Imp.RiduzioneKishida = 1;
    Imp.MetodoKs = 0;
    Imp.CoeffAKsTrivellati = 1;
    Imp.CoeffAKsInfissi = 1;
    Imp.FattoreCorrelazioneAssiale = 1.7f;
    Imp.DeltaPaliImposto = -1;

    // Safety factors: tip, shaft, bulb, tension, transverse, critical load.
    Imp.SicurezzaPaliTA[0] = {0, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 5};
    Imp.SicurezzaPaliTA[1] = {0, 3, 3, 3, 3, 3, 5};

    // Partial resistance factors. Columns: tip, shaft in compression, bulb,
    // shaft in tension, transverse loads, critical load.
    for (int r : {kR1Statico, kR1Sismico}) {
        Riga(1, r, {1, 1, 1, 1, 1, 5});
        Riga(2, r, {1, 1, 1, 1, 1, 5});
        Riga(3, r, {1, 1, 1, 1.25f});
        Riga(4, r, {1.25f, 1, 1.15f, 1.25f});
    }
    for (int r : {kR2Statico, kR2Sismico}) {
        Riga(1, r, {1.45f, 1.45f, 1.45f, 1.6f, 1.45f, 5});
        Riga(2, r, {1.7f, 1.45f, 1.7f, 1.6f, 1.45f, 5});
        Riga(3, r, {1.1f, 1.1f, 1.1f, 1.15f});
        Riga(4, r, {1.1f, 1.1f, 1.1f, 1.15f});
    }
    for (int r : {kR3Statico, kR3Sismico}) {
        Riga(1, r, {1.15f, 1.15f, 1.15f, 1.25f, 1.3f, 5});
        Riga(2, r, {1.35f, 1.15f, 1.35f, 1.25f, 1.3f, 5});
        Riga(3, r, {1, 1, 1, 1.1f});
        Riga(4, r, {1, 1, 1, 1.1f});
    }
    // The code-2 tables carry no transverse factor of their own, but the pile
    // checks divide by it when the code is 2: give them the same transverse
    // factors as the other tables instead of leaving 0. Column 6 (critical
    // load) of those tables is never used and keeps its value.
    for (int tabella : {3, 4})
        for (int r = 1; r <= 6; ++r) Imp.CoeffResistenzaPali[tabella][r][5] = FattoreTrasversale(r);

    // Transverse capacity (Broms).
    Imp.IpotesiPaloCorto = 1;
    Imp.IpotesiPaloIntermedio = 1;
    Imp.IpotesiPaloLungo = 1;
    Imp.ControlloPlastico = 1;
    Imp.CoeffCuBroms = 9;
    Imp.CoeffPassivaBroms = 3;
    Imp.VincoliRigidiPiede = 0;
    Imp.CoesioneDrenataPassiva = 0;
    Imp.MetodoRotazioneRigida = 0;
    Imp.EscludiEccentricita = 0;
    Imp.MomentoUltimoFlessione = 0;
    Imp.GerarchiaIpotesi = 0;
    Imp.FattoreCorrelazioneTrasversale = 1.7f;

    // Winkler constants and settlements.
    Imp.FSPuntaWinklerPali = 3;
    Imp.FSLateraleWinklerPali = 3;
    Imp.CriterioProfonditaWinklerPali = 1;
    Imp.PercStatoTensionaleWinklerPali = 20;
    Imp.ProfonditaImpostaWinklerPali = 2000;
    Imp.MetodoKoPali = 1;  // Chiarugi-Maia
    Imp.CriterioSpessoreDeformabilePali = 1;
    Imp.PercSpessoreDeformabilePali = 20;
    Imp.SpessoreDeformabileImpostoPali = 2000;
    Imp.SovrapposizioneBulbiPali = 1;

    // Report options.
    Imp.RelIntroTeorie = 1;
    Imp.RelDatiGeometrici = 1;
    Imp.RelSoloGravose = 1;
    Imp.RelSoloMacro = 1;

    // Carried values.
    Imp.RiservatoPali1 = 1;
    Imp.RiservatoPali2 = 2;
    Imp.RiservatoPali3 = -1;
    Imp.FattoriM1M2 = {0, 1.0f, 1.25f, 1.0f, 1.25f, 1.0f, 1.4f};
}

void ColoriDefault() {
    if (Imp.SfondoChiaro == 1) {
        Imp.ColoreSfondo = Colore(255, 255, 255);
        Imp.ColoreAssi = Colore(128, 128, 128);
        Imp.ColoreNodi = Colore(255, 153, 0);
        Imp.ColoreTesti = Colore(0, 0, 153);
        Imp.ColoreElementi = Colore(0, 102, 102);
        Imp.ColoreEvidenziati = Colore(0, 204, 153);
        Imp.ColoreSelezionati = Colore(190, 0, 0);
        Imp.ColoreSelezionatiEvidenziati = Colore(255, 102, 0);
        Imp.ColoreTrattiRigidi = Colore(128, 0, 128);
        Imp.ColoreGruppiPali = Colore(0, 0, 128);
    } else {
        Imp.ColoreSfondo = Colore(0, 0, 0);
        Imp.ColoreAssi = Colore(128, 128, 128);
        Imp.ColoreNodi = Colore(255, 255, 0);
        Imp.ColoreTesti = Colore(255, 204, 0);
        Imp.ColoreElementi = Colore(0, 128, 128);
        Imp.ColoreEvidenziati = Colore(0, 255, 255);
        Imp.ColoreSelezionati = Colore(204, 0, 0);
        Imp.ColoreSelezionatiEvidenziati = Colore(255, 102, 0);
        Imp.ColoreTrattiRigidi = Colore(0, 255, 0);
        Imp.ColoreGruppiPali = Colore(0, 0, 255);
    }
}

void FattoriResistenzaDefault() {
    for (int tabella = 1; tabella <= 4; ++tabella)
        for (int r = 1; r <= 6; ++r) Imp.CoeffResistenzaPali[tabella][r][5] = FattoreTrasversale(r);
}

void ImpostazioniPredefinite() {
    ColoriDefault();
    for (int i = 1; i <= 5; ++i) Imp.FlagNumerazione[static_cast<std::size_t>(i)] = 1;
    for (int i = 1; i <= 4; ++i) Imp.ParametriNumerazione[static_cast<std::size_t>(i)] = 2;
    Imp.IndiceUnitaLunghezza = 1;  // cm
    Imp.IndiceUnitaForza = 6;      // daN
    Imp.FormatoImmagine = 1;       // JPG
    Imp.DecimaliLunghezza = 1;
    Imp.IndiceUnitaLunghezzaScambio = 1;
    Imp.IndiceUnitaForzaScambio = 6;
    Imp.DecimaliEsponenziale = 3;
    DefaultSuperficiali();
    DefaultProfonde();
}

}  // namespace vantora
