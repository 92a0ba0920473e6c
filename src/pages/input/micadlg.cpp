#include "pages/input/micadlg.h"

const SMicPageIds CMicADlg::kIds = {
    1700, 1800, 1801, 1802, 1803, 1806, 1809, 1810, 1811, 1814, 1817, 1820, 1823, 1824, 1825, 1828,
    1831, 1832, 1833, 1836, 1839, 1842, 1843, 1844, 1845, 0,    5,    6,
};

CMicADlg::CMicADlg(QWidget* parent)
    : CMicPageDlg(parent, 0, kIds, false)
{
}
