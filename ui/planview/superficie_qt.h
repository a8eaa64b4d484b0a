// The picture box on a QImage: the persistent image (the widget's logical
// size) that the export saves, an overlay for what is drawn outside it, and
// the focus rectangles of the rubber band. Fonts are cached by cell height
// and character width, since the label pass writes thousands of texts.
#pragma once

#include <QFont>
#include <array>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <functional>
#include <memory>
#include <vector>

#include "present/planview/superficie.h"

namespace vantora::pianta {

QColor ColoreQt(Long rgb);
// The mean advance of the ten digits as the face draws them, in pixels.
double AvanzamentoMedioCifre(const QFont& font);

// The font of a text of the picture box with cell height `altezza` and
// character width `larghezza` (0: the face's own), both in pixels: Arial or
// a face with its metrics, each digit as wide as the character width. With
// the distance from the top of the cell to the baseline.
struct CarattereVista {
    QFont font;
    double ascesa = 0;
};
CarattereVista CarattereTestoVista(int altezza, int larghezza);

class SuperficieQt : public Superficie {
public:
    explicit SuperficieQt(QSize dimensione = QSize(1, 1));
    ~SuperficieQt() override;

    int Larghezza() const override { return Dimensione ? Dimensione().width() : larghezza_; }
    int Altezza() const override { return Dimensione ? Dimensione().height() : altezza_; }
    double LarghezzaTesto(int altezza, int larghezza, const std::string& testo) override;

    // The size of the widget that shows the picture, when there is one: the
    // picture takes it at the next drawing, also while the widget is hidden
    // (its resize event comes only when it is shown).
    std::function<QSize()> Dimensione;

    // New size: the persistent image is cleared to the background colour.
    void Ridimensiona(QSize dimensione);
    // Finishes any pending drawing; call before reading the images.
    void Termina();
    const QImage& Immagine();
    const QImage& Sovrapposta();
    const std::vector<QRect>& RettangoliFocus() const { return focus_; }
    // The picture as the user sees it: image, overlay, rubber band.
    QImage Composta();
    // Paints the visible picture on a widget painter.
    void Dipingi(QPainter& p);

    // Called after each primitive (the widget schedules a repaint).
    std::function<void()> Modificata;

    // How many times the picture was cleared (Pulisci): a drawing made
    // since a count was read has started a new picture.
    quint64 Pulizie() const { return pulizie_; }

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
    using Carattere = CarattereVista;
    QPainter& Pittore();
    void Sincronizza();
    void ImpostaPenna(QPainter& p, Long colore);
    QBrush Pennello() const;
    const Carattere& Font(int altezza, int larghezza);
    void Segnala();

    QImage immagine_;
    int larghezza_ = 1, altezza_ = 1;
    QImage sovrapposta_;
    std::vector<QRect> focus_;
    std::unique_ptr<QPainter> pittore_;
    bool suPersistente_ = false;
    bool sporca_ = false;
    quint64 pulizie_ = 0;
    QHash<quint64, Carattere> fonts_;
    // Small circles drawn once: their opaque pixels (offset from the
    // centre, colour), copied straight into the image.
    struct Pixel {
        int dx, dy;
        QRgb colore;
    };
    QHash<quint64, std::vector<Pixel>> timbri_;
    // The stamp used last, and its key.
    quint64 chiaveTimbro_ = ~0ull;
    const std::vector<Pixel>* timbro_ = nullptr;
    // Glyphs of the horizontal texts, by font and character: coverage mask
    // (with a margin of 2 pixels) and advance, blended straight into the
    // image in the text's colour, since the label pass writes thousands of
    // numbers at every redraw.
    struct Copertura {
        int dx, dy;
        int alfa;  // 1..255, 256 fully covered
    };
    struct Glifo {
        std::vector<Copertura> pixel;  // covered pixels from the pen's corner
        double avanzamento = 0;
    };
    const Glifo& GlifoDi(quint64 chiaveFont, const QFont& font, double ascesa, char32_t carattere);
    QHash<quint64, QHash<char32_t, Glifo>> glifi_;
    // The pen and brush last set on the painter.
    void ImpostaPennello(QPainter& p);
    std::array<int, 3> chiavePenna_{};
    std::array<int, 2> chiavePennello_{};
    bool statoPittore_ = false;
    bool pennelloValido_ = false;
    int modoPittore_ = kModoCopia;
};

}  // namespace vantora::pianta
