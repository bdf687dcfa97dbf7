/*
 * Carries name and reading between the form's texts and the working tester.
 */
#include "document/shimeiformlogic.h"

namespace zv::document {

ShimeiFormLogic::ShimeiFormLogic(QObject *parent) : MasterFormLogic(parent)
{
    setWorking(m_tester);
}

void ShimeiFormLogic::copyToForm()
{
    m_furigana = m_tester.Furigana;
    m_nameText = m_tester.Shimei();
    emit changed();
}

void ShimeiFormLogic::copyFromForm()
{
    m_tester.Furigana = m_furigana;
    // Calling setShimei here could load an existing file over the reading just copied.
    m_tester.assignName(m_nameText);
}

} // namespace zv::document
