#pragma once

#include "document/lumivex.h"
#include "qclink/gozaideflogic.h"

#include <QString>
#include <QStringList>

#include <functional>

// The hand-over of a saved design to the quality-control database ("合材データ(&G)"):
// the design is read from its file into a document of its own (the design open in the
// main window is not touched), its gradation standard is written into the database when
// the database lacks it, and the mix registration form is filled from the design and
// shown.  Registering is then the user's action in the form.
namespace zv::qclink {

// The range texts of the reference densities: the smallest and the largest value joined
// by "_", over the Marshall records of the set binder content and of the plant mix
// (pages 3 to 6).  With no value the texts are the start values, "10000.00_0.00" and
// "10000_0".
// A stored value that is no number (support::IsUnreadableNumber) takes no part, as an
// empty one, and is named in `unreadable` (support::UnreadableValue) when given.
// The volume correction factor: specimen volume / (thickness x pi x 5.08 cm squared)
// over every specimen with a thickness above 0, each bound rounded to two decimals.
QString YosekiHoseiritsu(const document::TIHaigoSekkei &record, QStringList *unreadable = nullptr);
// The void ratio, stability and flow: the mean values of the records that have one, in
// the shortest number format.
QString Kugekiritsu(const document::TIHaigoSekkei &record, QStringList *unreadable = nullptr);
QString Anteido(const document::TIHaigoSekkei &record, QStringList *unreadable = nullptr);
QString Fllow(const document::TIHaigoSekkei &record, QStringList *unreadable = nullptr);

// The mass range of a hot bin whose finest sieve with 100 % passing has this size in mm:
// "25000_27500" up to 53 mm, down to "500_550" up to 4.75 mm; empty above 53 mm.
QString MassRangeForSize(double size);

// Fills the registration form from the design: names, work type ("歩道舗装" when "歩道"
// occurs in the mix or print name, else "表層基層(中間層)"), the standard (written first
// when the database does not hold it; a stored one is never rewritten), the reference
// densities, the hot-bin proportions (as numbers in the form's decimals, HotBinSyousu,
// as a registered mix shows them), the bin gradations and target gradation by sieve,
// and the bin mass ranges, each under the column headed with its bin's name.
// Fills the form; returns the stored values it could not take for numbers
// (support::UnreadableValue): a range leaves them out, the stone powders' sum and a
// proportion show their text (HotBinSyousu).  runHandOver names them in a message
// before the form is shown.
QStringList FillFromDesign(HaisuiseiGozaiDefLogic &form, const document::TLumivex &doc);

// The command: an empty name says "混合物名を選択してください。" (after the schema upkeep
// that creating the form runs); a name without a design file is refused with
// platform::Error.  Otherwise the form is filled and handed to `show`.  Returns false
// when nothing was shown.  The busy indication (busywait.h) shows from the start, through
// reading the design and the database work, until `show` calls `painted` (the form's
// first paint) or returns; it is taken away before the message.  The creation and the
// filling of the form and the reading of the registered names for its first lists
// (readRegisteredNames) share one attachment (AttachmentScope).  It ends while `show`
// builds the form: it has ended when `painted` returns, before a message is shown, and
// at the latest when runHandOver returns.
using ShowUntilPainted = std::function<void(HaisuiseiGozaiDefLogic &form, const std::function<void()> &painted)>;
bool runHandOver(const QString &nameBox, const ShowUntilPainted &show);
// The same with the busy indication ended before `show`.
bool runHandOver(const QString &nameBox, const std::function<void(HaisuiseiGozaiDefLogic &form)> &show);

} // namespace zv::qclink
