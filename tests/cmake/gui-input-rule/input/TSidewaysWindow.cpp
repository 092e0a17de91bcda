// An input window that reaches across into a view: the include rule refuses it.
#include "input/TInputWindow.h"
#include "views/TChartForm.h"
