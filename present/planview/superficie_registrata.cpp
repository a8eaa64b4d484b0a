/*
 * Implements the drawing hooks by appending one record per call to a list, in call order, instead
 * of painting. The base class has already mapped and screened the coordinates of the primitives,
 * so the records show what a real surface would receive. Each hook starts from a common record and
 * adds the fields its kind uses.
 */
#include "present/planview/superficie_registrata.h"

namespace vantora::pianta {

// Copies the drawing state, so later changes to it leave the record alone. The returned reference
// holds only until the list next grows; the hooks use it at once.
Primitiva& SuperficieRegistrata::Nuova(Primitiva::Tipo t, Long colore) {
    Primitiva p;
    p.tipo = t;
    p.colore = colore;
    p.stato = Stato();
    registro.push_back(std::move(p));
    return registro.back();
}

std::vector<Primitiva> SuperficieRegistrata::Di(Primitiva::Tipo t) const {
    std::vector<Primitiva> v;
    for (const Primitiva& p : registro)
        if (p.tipo == t) v.push_back(p);
    return v;
}

std::vector<std::string> SuperficieRegistrata::Testi() const {
    std::vector<std::string> v;
    for (const Primitiva& p : registro)
        if (p.tipo == Primitiva::Tipo::Testo) v.push_back(p.testo);
    return v;
}

// Clearing the picture is recorded too, in the background colour; earlier records stay in the
// list.
void SuperficieRegistrata::EseguiPulisci() { Nuova(Primitiva::Tipo::Pulisci, ColoreSfondo()); }

void SuperficieRegistrata::EseguiLinea(PuntoVideo a, PuntoVideo b, Long colore) {
    Nuova(Primitiva::Tipo::Linea, colore).punti = {a, b};
}

void SuperficieRegistrata::EseguiRettangolo(PuntoVideo a, PuntoVideo b, Long colore, bool pieno) {
    Primitiva& p = Nuova(Primitiva::Tipo::Rettangolo, colore);
    p.punti = {a, b};
    p.pieno = pieno;
}

void SuperficieRegistrata::EseguiCerchio(PuntoVideo c, double r, Long colore) {
    Primitiva& p = Nuova(Primitiva::Tipo::Cerchio, colore);
    p.punti = {c};
    p.raggio = r;
}

void SuperficieRegistrata::EseguiPoligono(const std::vector<PuntoVideo>& punti, Long colore) {
    Nuova(Primitiva::Tipo::Poligono, colore).punti = punti;
}

// Polylines with far or non-finite points do not arrive here: the base class sends their segments
// as lines.
void SuperficieRegistrata::EseguiSpezzata(const std::vector<PuntoVideo>& punti, Long colore, bool chiusa) {
    Primitiva& p = Nuova(Primitiva::Tipo::Spezzata, colore);
    p.punti = punti;
    p.chiusa = chiusa;
}

void SuperficieRegistrata::EseguiTesto(PuntoVideo angolo, int altezza, int larghezza, int escapement,
                                       const std::string& testo, Long colore) {
    Primitiva& p = Nuova(Primitiva::Tipo::Testo, colore);
    p.punti = {angolo};
    p.altezza = altezza;
    p.larghezza = larghezza;
    p.angolo = escapement;
    p.testo = testo;
}

// Drawing the same rectangle twice leaves two records, although on a picture the second removes
// the first.
void SuperficieRegistrata::EseguiRettangoloFocus(int sinistra, int alto, int destra, int basso) {
    Primitiva& p = Nuova(Primitiva::Tipo::Focus, 0);
    p.rettangolo[0] = sinistra;
    p.rettangolo[1] = alto;
    p.rettangolo[2] = destra;
    p.rettangolo[3] = basso;
}

}  // namespace vantora::pianta
