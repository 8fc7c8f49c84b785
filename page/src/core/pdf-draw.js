// Feeds a quote plan (pdf-layout.js) to a jsPDF document that has the
// AutoTable plugin. No page or window access, so it also runs under node.

function drawImage(doc, { data, format, x, y, height }) {
  // A logo the writer cannot decode is left out; the quote goes on without it.
  try {
    const { width: w, height: h } = doc.getImageProperties(data);
    const width = (height * w) / h;
    if (!(width > 0 && Number.isFinite(width))) return;
    doc.addImage(data, format, x, y, width, height);
  } catch {
    // undecodable image: no logo
  }
}

function drawShape(doc, shape) {
  switch (shape.kind) {
    case 'rect':
      doc.setFillColor(...shape.fill);
      doc.rect(shape.x, shape.y, shape.width, shape.height, 'F');
      break;
    case 'roundedRect':
      doc.setFillColor(...shape.fill);
      doc.setDrawColor(...shape.stroke);
      doc.setLineWidth(shape.lineWidth);
      doc.roundedRect(shape.x, shape.y, shape.width, shape.height, shape.radius, shape.radius, 'FD');
      break;
    case 'image':
      drawImage(doc, shape);
      break;
    case 'text':
      doc.setFont('helvetica', shape.fontStyle);
      doc.setFontSize(shape.fontSize);
      doc.setTextColor(...shape.color);
      doc.text(shape.text, shape.x, shape.y, { align: shape.align });
      break;
    default:
      throw new Error(`unknown quote element ${shape.kind}`);
  }
}

export function drawQuote(doc, plan) {
  plan.shapes.forEach((shape) => drawShape(doc, shape));
  doc.autoTable(plan.table);
  // The table leaves the document on its last page; say so explicitly.
  doc.setPage(doc.getNumberOfPages());
  drawShape(doc, plan.footer);
}
