-- The lines of every order that ap_Siparis lists for the same customer and
-- page; the orders tab shows those of the current order (siparis_no).
-- net_fiat is the line's net unit price, nettutar its net amount and
-- kdvnettutar that amount with VAT.
-- PARAM @CARIKOD text
-- PARAM @ONAY text
SELECT d.siparis_no                                        AS siparis_no,
       d.inckeyno                                          AS inckeyno,
       d.stok_kodu                                         AS stok_kodu,
       IFNULL(k.Stok_adi, '')                              AS stok_adi,
       k.URETICI_KODU                                      AS uretici_kodu,
       d.miktar                                            AS miktar,
       d.netfiyat                                          AS net_fiat,
       ROUND(d.netfiyat * d.miktar, 2)                     AS nettutar,
       ROUND(d.netfiyat * d.miktar * (1 + d.kdv_orani / 100.0), 2) AS kdvnettutar,
       d.KAYIT_ID                                          AS KAYIT_ID,
       d.GONDEREN_ID                                       AS GONDEREN_ID
FROM tb_siparisdetay d
JOIN tb_siparis s        ON s.siparis_no = d.siparis_no
LEFT JOIN tb_stoksabit k ON k.stok_kodu = d.stok_kodu
WHERE s.cari_kodu = @CARIKOD
  AND ((@ONAY = 'E' AND s.onaylanmis = 'E') OR (@ONAY <> 'E' AND s.onaylanmis IN ('H', 'X')))
ORDER BY d.siparis_no DESC, d.sira, d.inckeyno;
