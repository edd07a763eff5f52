/** A text answer whose long middle the host already holds (the outline paths of an SVG image,
 *  kept by the layout call that made them): the page sends only the text before and after it
 *  and the name it is held under, and the host writes the three into the reply. */
export class HeldTextAnswer {
  constructor(
    readonly before: string,
    readonly heldName: string,
    readonly after: string,
  ) {}
}
