// Feeds a bill plan (bill-layout.js) to a jsPDF document, a page per plan
// page. No page or window access, so it also runs under node.

function drawShape(doc, shape) {
  switch (shape.kind) {
    case 'text':
      doc.setFont('helvetica', shape.bold ? 'bold' : 'normal');
      doc.setFontSize(shape.size);
      doc.setTextColor(...shape.color);
      doc.text(shape.text, shape.x, shape.y, { align: shape.align });
      break;
    case 'box':
      doc.setDrawColor(0, 0, 0);
      doc.setLineWidth(0.2);
      if (shape.height === 0) doc.line(shape.x, shape.y, shape.x + shape.width, shape.y);
      else if (shape.fill) {
        doc.setFillColor(...shape.fill);
        doc.rect(shape.x, shape.y, shape.width, shape.height, 'FD');
      } else doc.rect(shape.x, shape.y, shape.width, shape.height, 'S');
      break;
    case 'bars':
      doc.setFillColor(0, 0, 0);
      for (const [at, width] of shape.bars) doc.rect(shape.x + at, shape.y, width, shape.height, 'F');
      break;
    default:
      throw new Error(`unknown bill element ${shape.kind}`);
  }
}

export function drawBill(doc, plan) {
  plan.pages.forEach((shapes, i) => {
    if (i > 0) doc.addPage();
    shapes.forEach((shape) => drawShape(doc, shape));
  });
}
