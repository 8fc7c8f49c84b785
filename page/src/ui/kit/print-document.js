// Hands a drawn PDF document to the host, which opens the system's print
// dialog for it; a page shown anywhere else cannot print.

// `saveKeys` name the shortcut that saves the same document.
const noPrinterMessage = (saveKeys) => `Printing is not available here. Save the PDF (${saveKeys}) and print the file.`;

const printer = () => window.webkit?.messageHandlers?.printQuote ?? null;

// The host is handed the PDF file (base64), the name it saves under (which
// "Print to File" offers), its page size in mm (the dialog's paper) and the
// title the dialog and the print job show (the host's "Freight quote" when
// none is given). Resolves with whether the document went to the printer;
// without a printer it says so in a message box and resolves with false.
export async function printDocument(doc, fileName, saveKeys, title = '') {
  const handler = printer();
  if (!handler) {
    alert(noPrinterMessage(saveKeys));
    return false;
  }
  const { pageSize } = doc.internal;
  const printed = await handler.postMessage({
    pdf: doc.output('datauristring').split(',')[1],
    fileName,
    title,
    pageWidth: pageSize.getWidth(),
    pageHeight: pageSize.getHeight(),
  });
  return printed === true;
}
