// A picture box that records every primitive, with its pixel coordinates,
// colours and the drawing state in force, for tests. Its size is fixed at
// construction and can be changed.
#pragma once

#include <string>
#include <vector>

#include "present/planview/superficie.h"

namespace vantora::pianta {

struct Primitiva {
    enum class Tipo { Pulisci, Linea, Rettangolo, Cerchio, Poligono, Spezzata, Testo, Focus };
    Tipo tipo = Tipo::Linea;
    std::vector<PuntoVideo> punti;  // ends, corners, centre
    bool chiusa = false;            // Spezzata: last point joined to the first
    double raggio = 0;
    Long colore = 0;
    bool pieno = false;
    StatoDisegno stato;
    // Texts: cell height, character width, escapement, text.
    int altezza = 0, larghezza = 0, angolo = 0;
    std::string testo;
    // Focus rectangle: left, top, right, bottom.
    int rettangolo[4] = {0, 0, 0, 0};
};

class SuperficieRegistrata : public Superficie {
public:
    SuperficieRegistrata(int larghezza = 400, int altezza = 300) : w_(larghezza), h_(altezza) {}
    int Larghezza() const override { return w_; }
    int Altezza() const override { return h_; }
    void Ridimensiona(int larghezza, int altezza) { w_ = larghezza; h_ = altezza; }

    std::vector<Primitiva> registro;
    // Only the primitives of one kind.
    std::vector<Primitiva> Di(Primitiva::Tipo t) const;
    // The texts written, in order.
    std::vector<std::string> Testi() const;
    void Svuota() { registro.clear(); }

protected:
    void EseguiPulisci() override;
    void EseguiLinea(PuntoVideo a, PuntoVideo b, Long colore) override;
    void EseguiRettangolo(PuntoVideo a, PuntoVideo b, Long colore, bool pieno) override;
    void EseguiCerchio(PuntoVideo c, double r, Long colore) override;
    void EseguiPoligono(const std::vector<PuntoVideo>& punti, Long colore) override;
    void EseguiSpezzata(const std::vector<PuntoVideo>& punti, Long colore, bool chiusa) override;
    void EseguiTesto(PuntoVideo angolo, int altezza, int larghezza, int escapement, const std::string& testo,
                     Long colore) override;
    void EseguiRettangoloFocus(int sinistra, int alto, int destra, int basso) override;

private:
    Primitiva& Nuova(Primitiva::Tipo t, Long colore);
    int w_, h_;
};

}  // namespace vantora::pianta
