// Global calculation options, partial factors, display preferences and
// report options (one record, `Imp`). Every setting starts at zero; the
// default routines and the readers give the values.
#pragma once

#include <array>

#include "core/types.h"

namespace vantora {

struct Impostazioni {
    // Display units and pictures.
    Long IndiceUnitaLunghezza = 0;
    Long DecimaliLunghezza = 0;
    Long IndiceUnitaForza = 0;
    Long FormatoImmagine = 0;
    Long IndiceUnitaLunghezzaScambio = 0;
    Long IndiceUnitaForzaScambio = 0;
    Long DecimaliEsponenziale = 0;
    // Conversion factors of the display units (not stored).
    Single FattoreUnitaLunghezza = 0;
    Single FattoreUnitaForza = 0;

    // Colours (R + 256 G + 65536 B).
    Integer SfondoChiaro = 0;
    Long ColoreSfondo = 0;
    Long ColoreAssi = 0;
    Long ColoreNodi = 0;
    Long ColoreTesti = 0;
    Long ColoreElementi = 0;
    Long ColoreEvidenziati = 0;
    Long ColoreSelezionati = 0;
    Long ColoreSelezionatiEvidenziati = 0;
    Long ColoreTrattiRigidi = 0;
    Long ColoreGruppiPali = 0;

    // Numbering in the plan view (index 0 unused).
    std::array<Long, 6> FlagNumerazione{};
    std::array<Long, 5> ParametriNumerazione{};

    // Shallow bearing capacity.
    Long TeoriaPortanza = 0;
    Long TeoriaRoccia = 0;
    std::array<Long, 6> FattoriAttivi{};
    Long Alfa1Hansen = 0;
    Long Alfa2Hansen = 0;
    Single RiduzioneBasePlatea = 0;
    Single RiduzioneLunghezzaPlatea = 0;

    // Sliding.
    Single CoeffCa = 0;
    Single CoeffDelta = 0;
    Single FrazioneSpintaPassiva = 0;
    Single CoeffResistenzaLaterale = 0;

    // Safety and partial factors of shallow foundations.
    Single FcStatico = 0, FqStatico = 0, FgStatico = 0;
    Single FcSismico = 0, FqSismico = 0, FgSismico = 0;
    Single M2TanFiStatico = 0, M2CStatico = 0, M2CuStatico = 0;
    Single M2TanFiSismico = 0, M2CSismico = 0, M2CuSismico = 0;
    Single R1Portanza = 0, R2Portanza = 0, R3Portanza = 0;
    Single R3PortanzaBis = 0;
    Single R1Scorrimento = 0, R2Scorrimento = 0, R3Scorrimento = 0;
    Single R1PortanzaN2 = 0, R2PortanzaN2 = 0, R3PortanzaN2 = 0;
    Single R1ScorrimentoN2 = 0, R2ScorrimentoN2 = 0;
    Single R3PortanzaBisN2 = 0, R3ScorrimentoN2 = 0;

    // Seismic inertial effects.
    Integer EffettiInerziali = 0;
    Integer KhDaModello = 0;
    Single KhUtente = 0;
    Long FiPianoFondazione = 0;
    Long ClasseDuttilita = 0;
    Single FattoreZc = 0;
    Single FattoreZq = 0;
    // The horizontal seismic coefficient and the friction angle (whole
    // degrees) of the last inertial-effect correction of the bearing
    // calculation; 0 before any. Working values of the last calculation
    // only: no file, report or setting is formed from them.
    Single KhEffettiInerziali = 0;
    Long FiEffettiInerziali = 0;

    // Shallow Winkler constants.
    Long CriterioProfonditaWinkler = 0;
    // Fraction of the stress state that bounds the Winkler settlement depth
    // (0 < value <= 1; 0.2 by default).
    Single PercStatoTensionaleWinkler = 0;
    Single MoltiplicatoreBaseWinkler = 0;
    Single FSCaricoApplicatoWinkler = 0;
    // Percentage of the limit load taken as net load of a compensated
    // foundation (10 by default).
    Single PercCaricoNettoCompensata = 0;
    Single KWinklerMax = 0;

    // Shallow settlements.
    Long MetodoTensioni = 0;
    Long PrecisioneIntegrazione = 0;
    Long CriterioSpessoreDeformabile = 0;
    Single SpessoreDeformabileImposto = 0;
    Single PercSpessoreDeformabile = 0;
    Long MetodoCedimenti = 0;
    Long SovrapposizioneBulbi = 0;

    // Pile axial capacity.
    Long MetodoPuntaPali = 0;
    Long TeoriaRocciaPali = 0;
    Long OpzioneAssialePali = 0;
    Long OpzioneAssialeMicropali = 0;
    Long RiduzioneVesic = 0;
    Long RiduzioneKishida = 0;
    Integer MetodoKs = 0;
    Single CoeffAKsTrivellati = 0;
    Single CoeffAKsInfissi = 0;
    Single FattoreCorrelazioneAssiale = 0;
    Single DeltaPaliImposto = 0;

    // Pile safety factors: rows 0 static, 1 seismic; columns 1..6 (0 unused).
    std::array<std::array<Single, 7>, 2> SicurezzaPaliTA{};
    // Pile partial resistance factors: tables 1..4 (0 unused), rows 1..6
    // (R1, R2, R3 static, R1, R2, R3 seismic; 0 unused), columns 1..6.
    std::array<std::array<std::array<Single, 7>, 7>, 5> CoeffResistenzaPali{};

    // Pile transverse capacity (Broms).
    Integer IpotesiPaloCorto = 0;
    Integer IpotesiPaloIntermedio = 0;
    Integer IpotesiPaloLungo = 0;
    Integer ControlloPlastico = 0;
    Single CoeffCuBroms = 0;
    Single CoeffPassivaBroms = 0;
    Integer VincoliRigidiPiede = 0;
    Integer CoesioneDrenataPassiva = 0;
    Integer MetodoRotazioneRigida = 0;
    Integer EscludiEccentricita = 0;
    Integer MomentoUltimoFlessione = 0;
    Integer GerarchiaIpotesi = 0;
    Single FattoreCorrelazioneTrasversale = 0;

    // Pile Winkler constants and settlements.
    Single FSPuntaWinklerPali = 0;
    Single FSLateraleWinklerPali = 0;
    Long CriterioProfonditaWinklerPali = 0;
    Single PercStatoTensionaleWinklerPali = 0;
    Single ProfonditaImpostaWinklerPali = 0;
    Long MetodoKoPali = 0;
    Long CriterioSpessoreDeformabilePali = 0;
    Single PercSpessoreDeformabilePali = 0;
    Single SpessoreDeformabileImpostoPali = 0;
    Long SovrapposizioneBulbiPali = 0;

    // Report options.
    Integer RelIntroTeorie = 0;
    Integer RelDatiGeometrici = 0;
    Integer RelSoloGravose = 0;
    Integer RelSoloMacro = 0;

    // Carried values.
    Long OpzioneRiservata = 0;
    Single RiservatoSuper = 0;
    Long RiservatoCedimenti = 0;
    Long RiservatoPali1 = 0;
    Long RiservatoPali2 = 0;
    Long RiservatoPali3 = 0;
    std::array<Single, 7> FattoriM1M2{};  // 1..6
    Long RiservatoK = 0;
    Long RiservatoInerziali = 0;
    Long RiservatoNormativa = 0;

    // Code-of-practice data that come with the model (no defaults).
    Integer ApproccioProgetto = 0;
    Single GammaRD = 0;
    Long ZonaSismica = 0;
    Single FattoreQx = 0, FattoreQy = 0, FattoreQz = 0;
    Single KhModello = 0;
    Long MaterialeEsistente = 0;
    Long FlagGammaRDUnitario = 0;
    Single DatoSismico1 = 0, DatoSismico2 = 0, DatoSismico3 = 0;
    Single CoeffProtezioneSismica = 0, CoeffFondazione = 0, CoeffStruttura = 0, CoeffIntensitaSismica = 0;
    Long RiservatoGeot = 0;

    bool operator==(const Impostazioni&) const = default;
};

extern Impostazioni Imp;

// Shallow-foundation options and factors.
void DefaultSuperficiali();
// Pile options and factors and the report options.
void DefaultProfonde();
// The ten colours of the graphic windows, by SfondoChiaro.
void ColoriDefault();
// Column 5 (transverse loads) of every row of the four pile resistance
// tables: 1.0 for R1, 1.45 for R2, 1.3 for R3.
void FattoriResistenzaDefault();

}  // namespace vantora
