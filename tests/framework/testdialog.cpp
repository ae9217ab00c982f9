// ExchangeDialog.
#include "testdialog.h"

#include "testids.h"

// Carries the texts of two edits to or from strings, counting the exchanges and keeping the
// direction of the last; commands start a save or a load.
ExchangeDialog::ExchangeDialog() : CDialog(IDD_TEST) {}

// clang-format off
BEGIN_MESSAGE_MAP(ExchangeDialog, CDialog)
    ON_EN_CHANGE(IDC_FIRST, &ExchangeDialog::OnFirstChanged)
    ON_COMMAND(ID_SAVE, &ExchangeDialog::OnSave)
    ON_COMMAND(ID_LOAD, &ExchangeDialog::OnLoad)
END_MESSAGE_MAP()
// clang-format on

void ExchangeDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    ++m_nExchanges;
    // TRUE when the controls are read into the members.
    m_bLastSave = pDX->m_bSaveAndValidate;
    DDX_Control(pDX, IDC_FIRST, m_editFirst);
    DDX_Text(pDX, IDC_FIRST, m_strFirst);
    DDX_Text(pDX, IDC_SECOND, m_strSecond);
}
