// The picture box on a QImage: the persistent image (the widget's logical
// size) that the export saves, an overlay for what is drawn outside it, and
// the focus rectangles of the rubber band. Fonts are cached by cell height
// and character width, since the label pass writes thousands of texts.
#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <functional>
#include <memory>
#include <vector>

#include "ui/planview/superficie.h"

namespace vantora::pianta {

QColor ColoreQt(Long rgb);

class SuperficieQt : public Superficie {
public:
    explicit SuperficieQt(QSize dimensione = QSize(1, 1));
    ~SuperficieQt() override;

    int Larghezza() const override { return immagine_.width(); }
    int Altezza() const override { return immagine_.height(); }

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

protected:
    void EseguiPulisci() override;
    void EseguiLinea(PuntoVideo a, PuntoVideo b, Long colore) override;
    void EseguiRettangolo(PuntoVideo a, PuntoVideo b, Long colore, bool pieno) override;
    void EseguiCerchio(PuntoVideo c, double r, Long colore) override;
    void EseguiPoligono(const std::vector<PuntoVideo>& punti, Long colore) override;
    void EseguiTesto(PuntoVideo angolo, int altezza, int larghezza, int escapement, const std::string& testo,
                     Long colore) override;
    void EseguiRettangoloFocus(int sinistra, int alto, int destra, int basso) override;

private:
    struct Carattere {
        QFont font;
        double ascesa = 0;
    };
    QPainter& Pittore();
    void ImpostaPenna(QPainter& p, Long colore);
    QBrush Pennello() const;
    const Carattere& Font(int altezza, int larghezza);
    void Segnala();

    QImage immagine_;
    QImage sovrapposta_;
    std::vector<QRect> focus_;
    std::unique_ptr<QPainter> pittore_;
    bool suPersistente_ = false;
    bool sporca_ = false;
    QHash<quint64, Carattere> fonts_;
};

}  // namespace vantora::pianta
