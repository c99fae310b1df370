#pragma once
// The pictures embedded in the program (Qt resources), decoded from memory on first use or
// ahead of it.
// Every picture also comes at twice its size, named the Qt way (18@2x.png beside 18.gif): on a
// screen whose device pixel ratio is above 1 that variant is drawn, at the same place and
// size in design pixels, so cards and buttons stay sharp.

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <future>
#include <map>
#include <set>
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
  // Starts decoding pictures for that ratio on another thread, into the pixel formats the
  // window paints without converting, so that the first frame that shows them does neither.
  // The first of them asked for afterwards waits for them all.
  void Prefetch(const QStringList& formPictures, const QList<int>& pictures, qreal ratio = 1);

 private:
  using PictureKey = std::pair<int, int>;   // id, scale
  using FormKey = std::pair<QString, int>;  // name, scale
  struct Decoded {
    std::map<PictureKey, QImage> pictures;
    std::map<FormKey, QImage> forms;
  };
  // Keeps what a prefetch decoded, once it is done.
  void TakePrefetched();

  std::map<PictureKey, QPixmap> pictures_;
  std::map<FormKey, QPixmap> forms_;
  std::future<Decoded> prefetched_;
  std::set<PictureKey> prefetchedPictures_;
  std::set<FormKey> prefetchedForms_;
};

}  // namespace tarvel
