#pragma once
// The pictures embedded in the program (Qt resources), decoded from memory on first use or
// ahead of it.
// Every picture also comes at twice its size, named the Qt way (18@2x.png beside 18.gif): on a
// screen whose device pixel ratio is above 1 that variant is drawn, at the same place and
// size in design pixels, so cards and buttons stay sharp.

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <future>
#include <map>
#include <utility>

namespace tarvel {

class PictureStore {
 public:
  PictureStore();
  ~PictureStore();
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  // The picture for a paint device of the given device pixel ratio: the @2x variant above 1
  // (the 1x one where there is none). A null pixmap when there is no such picture.
  const QPixmap& Picture(int id, qreal ratio = 1);
  const QPixmap& FormPicture(const QString& name, qreal ratio = 1);
  // Starts decoding form pictures for that ratio on other threads, into the pixel format the
  // window paints in, so that the first frame that shows them neither decodes nor converts them.
  void Prefetch(const QStringList& formPictures, qreal ratio = 1);

 private:
  using FormKey = std::pair<QString, int>;  // name, scale
  std::map<std::pair<int, int>, QPixmap> pictures_;
  std::map<FormKey, QPixmap> forms_;
  std::map<FormKey, std::future<QImage>> decoding_;
};

}  // namespace tarvel
