#pragma once
// The pictures embedded in the program (Qt resources), decoded from memory on first use or
// ahead of it.
// Every picture also comes at twice its size, named the Qt way (18@2x.png beside 18.gif): where
// the table is drawn larger than its design pixels (a device pixel ratio above 1, a window
// scaled up, or both) that variant is drawn, at the same place and size in design pixels, so
// cards and buttons stay sharp.

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSizeF>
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

  // The picture for drawing at the given ratio of device pixels to design pixels (the device's
  // pixel ratio times the window's scale): the @2x variant above 1
  // (the 1x one where there is none). A null pixmap when there is no such picture.
  const QPixmap& Picture(int id, qreal ratio = 1);
  const QPixmap& FormPicture(const QString& name, qreal ratio = 1);
  // Starts decoding pictures for that ratio on another thread, into the pixel formats the
  // window paints without converting, so that the first frame that shows them does neither.
  // The first of them asked for afterwards waits for them all.
  void Prefetch(const QStringList& formPictures, const QList<int>& pictures, qreal ratio = 1);

  // A picture resampled once to a size in device pixels (for a device of that pixel ratio), for
  // a window drawn at a scale of its own: painting it then copies pixels instead of resampling
  // the picture in every frame. Only the sizes of one scale are kept: a paint at another scale
  // starts afresh, except while the scale is changing (below): then it is the picture itself,
  // for the painter to scale, unless that size of the last scale is at hand.
  const QPixmap& Resampled(const QPixmap& picture, QSize devicePixels, qreal deviceRatio,
                           double scale);

  // While a window's scale keeps changing (its size being dragged), nothing is resampled or
  // decoded for each passing scale: resampling the table's pictures once takes several frames.
  // Resampled hands back the picture as it is, and Picture and FormPicture the variant of the
  // other scale where theirs is not decoded yet. Once the size settles, the next paint resamples
  // for the scale it came to.
  void SetScaling(bool scaling) { scaling_ = scaling; }
  bool Scaling() const { return scaling_; }

 private:
  // What one scale's resampled pictures may take at most: a full table at 2x takes well under
  // half of it.
  static constexpr qint64 kResampledBytes = 96 << 20;

  using PictureKey = std::pair<int, int>;   // id, scale
  using FormKey = std::pair<QString, int>;  // name, scale
  struct Decoded {
    std::map<PictureKey, QImage> pictures;
    std::map<FormKey, QImage> forms;
  };
  // Keeps what a prefetch decoded, once it is done.
  void TakePrefetched();
  // The decoded picture at a scale; while scaling, the other scale's when only that one is.
  template <typename Key, typename Decode>
  const QPixmap& AtScale(std::map<Key, QPixmap>& decoded, const Key& key, Decode decode);

  std::map<PictureKey, QPixmap> pictures_;
  std::map<FormKey, QPixmap> forms_;
  std::future<Decoded> prefetched_;
  std::set<PictureKey> prefetchedPictures_;
  std::set<FormKey> prefetchedForms_;
  using ResampledKey = std::pair<qint64, std::pair<int, int>>;  // picture, device size
  std::map<ResampledKey, QPixmap> resampled_;
  double resampledScale_ = 0;
  qint64 resampledBytes_ = 0;
  bool scaling_ = false;
};

}  // namespace tarvel
